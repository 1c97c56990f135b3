#include "screens/persons/worker_figure_model.h"

#include "screens/persons/worker_rows.h"

void WorkerFigureModel::setWorkers(const QList<Employee>& persons)
{
    beginResetModel();
    m_workers.clear();
    for (const Employee& person : persons) {
        if (person.id && person.isWorker()) {
            m_workers.append(person);
        }
    }
    endResetModel();
}

std::optional<Employee> WorkerFigureModel::workerById(qint64 personId) const
{
    for (const Employee& worker : m_workers) {
        if (worker.id == personId) {
            return worker;
        }
    }
    return std::nullopt;
}

int WorkerFigureModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_workers.size());
}

QVariant WorkerFigureModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_workers.size()) {
        return {};
    }
    const Employee& worker = m_workers.at(index.row());
    const qint64 id = worker.id.value_or(0);
    switch (role) {
    case Qt::DisplayRole:
        return worker.fullName;
    case WorkerRows::IdRole:
        return id;
    case WorkerRows::ColorRole:
        return QColor::fromRgba(QRgb(quint32(worker.color)));
    case WorkerRows::SubtitleRole:
        return subtitleOf(id);
    case WorkerRows::TrailingRole:
        return trailingOf(id);
    case WorkerRows::TrailingColorRole:
        return trailingColorOf(id);
    default:
        return {};
    }
}
