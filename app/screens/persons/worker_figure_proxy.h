#pragma once

#include <QList>
#include <QSortFilterProxyModel>
#include <QString>
#include <QStringList>

#include <functional>

#include "models/employee.h"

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
class WorkerFigureProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byFigure, byName };

    void setFilterKey(const QString& key);
    const QString& filterKey() const { return m_filter; }
    void setSortIndex(int index);
    int sortIndex() const { return m_sort; }
    // The workers shown, in the shown order.
    QList<Employee> shown() const;
    WorkerFigureModel* figures() const { return m_source; }

protected:
    WorkerFigureProxy(WorkerFigureModel* source, QObject* parent);
    // A kind whose chips say alone what they take.
    WorkerFigureProxy(WorkerFigureModel* source, QList<WorkerFigureChip> chips, QObject* parent);
    // Whether a worker with `figure` stands under the chip `key` ("tumu" takes everyone); by
    // default what the chip of that key says.
    virtual bool accepts(const QString& key, int figure) const;

    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    WorkerFigureModel* m_source;
    QList<WorkerFigureChip> m_chipRules;
    QString m_filter = QStringLiteral("tumu");
    int m_sort = byFigure;
};

// The keys or the labels of a kind's chips, in their order: chipTexts(chips,
// &WorkerFigureChip::label).
QStringList chipTexts(const QList<WorkerFigureChip>& chips, QString WorkerFigureChip::*text);
