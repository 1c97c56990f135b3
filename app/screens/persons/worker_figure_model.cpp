/*
 * Offers workers through a table of roles: name, id and colour come from the record, the subtitle
 * and the trailing text and colour from methods asked by worker id. setWorkers() drops persons
 * without an id, so the fallback id 0 is not needed for the rows it sets.
 */
#include "screens/persons/worker_figure_model.h"

#include "screens/persons/worker_rows.h"

// The colour number is read as 32 bits of alpha, red, green and blue, so -1 becomes opaque white.
WorkerFigureModel::WorkerFigureModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, [](const Employee& worker) { return worker.fullName; }},
           {WorkerRows::IdRole, [](const Employee& worker) { return worker.id.value_or(0); }},
           {WorkerRows::ColorRole,
            [](const Employee& worker) { return QColor::fromRgba(QRgb(quint32(worker.color))); }},
           {WorkerRows::SubtitleRole,
            [this](const Employee& worker) { return subtitleOf(worker.id.value_or(0)); }},
           {WorkerRows::TrailingRole,
            [this](const Employee& worker) { return trailingOf(worker.id.value_or(0)); }},
           {WorkerRows::TrailingColorRole,
            [this](const Employee& worker) { return trailingColorOf(worker.id.value_or(0)); }}},
          parent)
{}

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
