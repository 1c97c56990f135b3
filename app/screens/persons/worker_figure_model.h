#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QList>
#include <QString>

#include <optional>

#include "models/employee.h"

// The workers of a list with one figure each (the leave days left, the latest score): one row a
// worker, in the order the persons were given. A kind of list says what its figure is and how
// its row reads; sorting and filtering by the figure live in `WorkerFigureProxy`.
class WorkerFigureModel : public QAbstractListModel {
    Q_OBJECT
public:
    // Keeps the workers of `persons` that have an id.
    void setWorkers(const QList<Employee>& persons);

    const Employee& at(int row) const { return m_workers.at(row); }
    std::optional<Employee> workerById(qint64 personId) const;
    // The number the list sorts and filters by.
    virtual int figureOf(qint64 personId) const = 0;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

protected:
    explicit WorkerFigureModel(QObject* parent) : QAbstractListModel(parent) {}
    // Call around a change of the figures, so the rows and the proxy read them again.
    void beginFiguresChange() { beginResetModel(); }
    void endFiguresChange() { endResetModel(); }

    virtual QString subtitleOf(qint64 personId) const = 0;
    virtual QString trailingOf(qint64 personId) const = 0;
    virtual QColor trailingColorOf(qint64 personId) const = 0;

private:
    QList<Employee> m_workers;
};
