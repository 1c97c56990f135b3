#include "screens/leave/leave_list_model.h"

#include <QColor>

#include "screens/persons/worker_rows.h"

LeaveListModel::LeaveListModel(QObject* parent) : QAbstractListModel(parent) {}

void LeaveListModel::setWorkers(const QList<Employee>& persons)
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

void LeaveListModel::setBalances(QHash<qint64, LeaveBalance> balances)
{
    beginResetModel();
    m_balances = std::move(balances);
    endResetModel();
}

std::optional<LeaveBalance> LeaveListModel::balanceOf(qint64 personId) const
{
    const auto found = m_balances.constFind(personId);
    if (found == m_balances.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

int LeaveListModel::remainingOf(qint64 personId) const
{
    const std::optional<LeaveBalance> balance = balanceOf(personId);
    return balance ? balance->remainingDays() : 0;
}

std::optional<Employee> LeaveListModel::workerById(qint64 personId) const
{
    for (const Employee& worker : m_workers) {
        if (worker.id == personId) {
            return worker;
        }
    }
    return std::nullopt;
}

QString LeaveListModel::subtitle(const std::optional<LeaveBalance>& balance)
{
    if (!balance) {
        return QStringLiteral("Bakiye yok");
    }
    return QStringLiteral("Hakediş: %1 · Kullanılan: %2")
        .arg(balance->entitledDays)
        .arg(balance->usedDays);
}

int LeaveListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_workers.size());
}

QVariant LeaveListModel::data(const QModelIndex& index, int role) const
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
        return subtitle(balanceOf(id));
    case WorkerRows::TrailingRole:
        return QString(QString::number(remainingOf(id)) + QStringLiteral(" gün"));
    case WorkerRows::TrailingColorRole:
        return WorkerRows::balanceColor(remainingOf(id));
    default:
        return {};
    }
}

const QStringList& LeaveListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Bakiyeye göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

const QStringList& LeaveListProxy::filterKeys()
{
    static const QStringList keys{QStringLiteral("tumu"), QStringLiteral("azalan"),
                                  QStringLiteral("negatif")};
    return keys;
}

QString LeaveListProxy::filterLabel(const QString& key)
{
    if (key == QLatin1String("azalan")) {
        return QStringLiteral("Bakiyesi azalan (<5 gün)");
    }
    if (key == QLatin1String("negatif")) {
        return QStringLiteral("Negatif bakiye");
    }
    return QStringLiteral("Tümü");
}

LeaveListProxy::LeaveListProxy(LeaveListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void LeaveListProxy::setFilterKey(const QString& key)
{
    m_filter = key;
    invalidateFilter();
}

void LeaveListProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<Employee> LeaveListProxy::shown() const
{
    QList<Employee> workers;
    workers.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        workers.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return workers;
}

bool LeaveListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const int remaining = m_source->remainingOf(m_source->at(sourceRow).id.value_or(0));
    if (m_filter == QLatin1String("azalan")) {
        return remaining < kLowFrom;
    }
    if (m_filter == QLatin1String("negatif")) {
        return remaining < 0;
    }
    return true;
}

bool LeaveListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Employee& a = m_source->at(left.row());
    const Employee& b = m_source->at(right.row());
    // Names compare by character code, not by the Turkish alphabet: "Ş" comes after "Z".
    int order = 0;
    if (m_sort == byName) {
        order = a.fullName.compare(b.fullName);
    } else {
        const int x = m_source->remainingOf(a.id.value_or(0));
        const int y = m_source->remainingOf(b.id.value_or(0));
        order = x == y ? a.fullName.compare(b.fullName) : (x < y ? -1 : 1);
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
