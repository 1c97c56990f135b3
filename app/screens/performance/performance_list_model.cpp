#include "screens/performance/performance_list_model.h"

#include <QColor>

#include "screens/persons/worker_rows.h"

PerformanceListModel::PerformanceListModel(QObject* parent) : QAbstractListModel(parent) {}

void PerformanceListModel::setWorkers(const QList<Employee>& persons)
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

void PerformanceListModel::setLatest(QHash<qint64, std::optional<PerformanceReview>> latest)
{
    beginResetModel();
    m_latest = std::move(latest);
    endResetModel();
}

std::optional<PerformanceReview> PerformanceListModel::latestOf(qint64 personId) const
{
    return m_latest.value(personId);
}

int PerformanceListModel::scoreOf(qint64 personId) const
{
    const std::optional<PerformanceReview> latest = latestOf(personId);
    return latest ? latest->score : -1;
}

std::optional<Employee> PerformanceListModel::workerById(qint64 personId) const
{
    for (const Employee& worker : m_workers) {
        if (worker.id == personId) {
            return worker;
        }
    }
    return std::nullopt;
}

int PerformanceListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_workers.size());
}

QVariant PerformanceListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_workers.size()) {
        return {};
    }
    const Employee& worker = m_workers.at(index.row());
    const std::optional<PerformanceReview> latest = latestOf(worker.id.value_or(0));
    switch (role) {
    case Qt::DisplayRole:
        return worker.fullName;
    case WorkerRows::IdRole:
        return worker.id.value_or(0);
    case WorkerRows::ColorRole:
        return QColor::fromRgba(QRgb(quint32(worker.color)));
    case WorkerRows::SubtitleRole:
        return latest ? latest->periodLabel() : QStringLiteral("Değerlendirilmedi");
    case WorkerRows::TrailingRole:
        return latest ? WorkerRows::stars(latest->score) : QStringLiteral("—");
    case WorkerRows::TrailingColorRole:
        return WorkerRows::scoreColor(latest ? latest->score : -1);
    default:
        return {};
    }
}

const QStringList& PerformanceListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Puana göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

const QStringList& PerformanceListProxy::filterKeys()
{
    static const QStringList keys{QStringLiteral("tumu"), QStringLiteral("degerlendirilmemis"),
                                  QStringLiteral("dusuk")};
    return keys;
}

QString PerformanceListProxy::filterLabel(const QString& key)
{
    if (key == QLatin1String("degerlendirilmemis")) {
        return QStringLiteral("Değerlendirilmemiş");
    }
    if (key == QLatin1String("dusuk")) {
        return QStringLiteral("Düşük puan (≤2)");
    }
    return QStringLiteral("Tümü");
}

PerformanceListProxy::PerformanceListProxy(PerformanceListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void PerformanceListProxy::setFilterKey(const QString& key)
{
    m_filter = key;
    invalidateFilter();
}

void PerformanceListProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<Employee> PerformanceListProxy::shown() const
{
    QList<Employee> workers;
    workers.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        workers.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return workers;
}

bool PerformanceListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const int score = m_source->scoreOf(m_source->at(sourceRow).id.value_or(0));
    if (m_filter == QLatin1String("degerlendirilmemis")) {
        return score < 0;
    }
    if (m_filter == QLatin1String("dusuk")) {
        return score >= 0 && score < 3;
    }
    return true;
}

bool PerformanceListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Employee& a = m_source->at(left.row());
    const Employee& b = m_source->at(right.row());
    // Names compare by character code, not by the Turkish alphabet.
    int order = 0;
    if (m_sort == byName) {
        order = a.fullName.compare(b.fullName);
    } else {
        const int x = m_source->scoreOf(a.id.value_or(0));
        const int y = m_source->scoreOf(b.id.value_or(0));
        order = x == y ? a.fullName.compare(b.fullName) : (x < y ? -1 : 1);
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
