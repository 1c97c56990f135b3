#pragma once

#include <QList>
#include <QString>

#include <functional>

#include "models/employee.h"
#include "widgets/record_order_proxy.h"

class WorkerFigureModel;

// One chip of a kind's list: its key, its label, and whether a worker's figure stands under it.
struct WorkerFigureChip {
    QString key;
    QString label;
    std::function<bool(int)> accepts;
};

// The shown rows of a `WorkerFigureModel`: the chip's filter on the figure, ordered by the
// figure (then the name) or by the name alone. Names go in the Turkish alphabet's order: "Ş"
// after "S", before "T".
class WorkerFigureProxy : public RecordOrderProxy<Employee> {
    Q_OBJECT
public:
    enum Sort { byFigure, byName };
    // Which figures lead when ordered by the figure.
    enum class Lead { fewest, most };

    void setFilterKey(const QString& key);
    const QString& filterKey() const { return m_filter; }
    WorkerFigureModel* figures() const { return m_source; }
    // The kind's chips in their order; none for a list without a chip row.
    const QList<WorkerFigureChip>& chipRules() const { return m_chipRules; }

protected:
    WorkerFigureProxy(WorkerFigureModel* source, QObject* parent);
    // A kind whose chips say alone what they take.
    WorkerFigureProxy(WorkerFigureModel* source, QList<WorkerFigureChip> chips, QObject* parent,
                      Lead lead = Lead::fewest);

    // Whether the worker's figure stands under the chosen chip; a chip without a test ("tumu")
    // takes everyone.
    bool accepts(const Employee& worker) const override;
    int compare(const Employee& a, const Employee& b) const override;

private:
    WorkerFigureModel* m_source;
    QList<WorkerFigureChip> m_chipRules;
    QString m_filter = QStringLiteral("tumu");
    Lead m_lead = Lead::fewest;
};
