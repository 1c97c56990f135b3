#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
// figure (then the name) or by the name alone. Names compare by character code, not by the
// Turkish alphabet: "Ş" comes after "Z".
class WorkerFigureProxy : public RecordOrderProxy<Employee> {
    Q_OBJECT
public:
    enum Sort { byFigure, byName };

    void setFilterKey(const QString& key);
    const QString& filterKey() const { return m_filter; }
    WorkerFigureModel* figures() const { return m_source; }

protected:
    WorkerFigureProxy(WorkerFigureModel* source, QObject* parent);
    // A kind whose chips say alone what they take.
    WorkerFigureProxy(WorkerFigureModel* source, QList<WorkerFigureChip> chips, QObject* parent);

    // Whether the worker's figure stands under the chosen chip; a chip without a test ("tumu")
    // takes everyone.
    bool accepts(const Employee& worker) const override;
    int compare(const Employee& a, const Employee& b) const override;

private:
    WorkerFigureModel* m_source;
    QList<WorkerFigureChip> m_chipRules;
    QString m_filter = QStringLiteral("tumu");
};

// The keys or the labels of a kind's chips, in their order: chipTexts(chips,
// &WorkerFigureChip::label).
QStringList chipTexts(const QList<WorkerFigureChip>& chips, QString WorkerFigureChip::*text);
