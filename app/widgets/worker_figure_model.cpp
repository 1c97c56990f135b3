/*
 * Turns a list of persons into rows, keeping those that have an id and pass listed(), and answers
 * the row's roles by handing the worker's id to the kind's virtual methods. Roles it does not know
 * go to the base table.
 */
#include "widgets/worker_figure_model.h"

#include "widgets/worker_rows.h"

WorkerFigureModel::WorkerFigureModel(QObject* parent)
    : RecordTableModel(
          {{QStringLiteral("Ad"), [](const Employee& worker) { return worker.fullName; }}}, parent)
{}

QVariant WorkerFigureModel::cellData(int row, int column, int role) const
{
    const Employee& worker = at(row);
    switch (role) {
    case WorkerRows::ColorRole:
        // The low 32 bits are read as AARRGGBB with their alpha: 0xFF2196F3 is an opaque blue.
        return QColor::fromRgba(QRgb(quint32(worker.color)));
    case WorkerRows::SubtitleRole:
        // setWorkers() drops persons without an id, so the 0 is not met for the rows it sets.
        return subtitleOf(worker.id.value_or(0));
    case WorkerRows::TrailingRole:
        return trailingOf(worker.id.value_or(0));
    case WorkerRows::TrailingColorRole:
        return trailingColorOf(worker.id.value_or(0));
    default:
        return RecordTableModel::cellData(row, column, role);
    }
}

void WorkerFigureModel::setWorkers(const QList<Employee>& persons)
{
    QList<Employee> workers;
    for (const Employee& person : persons) {
        if (person.id && listed(person)) {
            workers.append(person);
        }
    }
    setRows(std::move(workers));
}

std::optional<Employee> WorkerFigureModel::workerById(qint64 personId) const
{
    for (const Employee& worker : rows()) {
        if (worker.id == personId) {
            return worker;
        }
    }
    return std::nullopt;
}
