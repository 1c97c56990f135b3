#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "models/employee.h"
#include "widgets/record_table_model.h"

// The workers of a list with one figure each (the leave days left, the latest score): one row a
// worker, in the order the persons were given. A kind of list says what its figure is and how
// its row reads; sorting and filtering by the figure live in `WorkerFigureProxy`.
class WorkerFigureModel : public RecordTableModel<Employee> {
public:
    // Keeps the persons of `persons` that have an id and that the list holds.
    void setWorkers(const QList<Employee>& persons);

    std::optional<Employee> workerById(qint64 personId) const;
    // The number the list sorts and filters by.
    virtual int figureOf(qint64 personId) const = 0;

protected:
    explicit WorkerFigureModel(QObject* parent);
    // Call around a change of the figures, so the rows and the proxy read them again.
    void beginFiguresChange() { beginResetModel(); }
    void endFiguresChange() { endResetModel(); }

    // Whether the list holds the person: a worker, unless a kind lists others (the firms).
    virtual bool listed(const Employee& person) const { return person.isWorker(); }
    virtual QString subtitleOf(qint64 personId) const = 0;
    virtual QString trailingOf(qint64 personId) const = 0;
    virtual QColor trailingColorOf(qint64 personId) const = 0;

    // The row's roles of WorkerRows besides the name and the id.
    QVariant cellData(int row, int column, int role) const override;
};
