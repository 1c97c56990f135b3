#include "screens/taseron/taseron_list_model.h"

#include "operations/taseron_operations.h"
#include "screens/persons/worker_rows.h"

TaseronListModel::TaseronListModel(QObject* parent) : QAbstractListModel(parent) {}

void TaseronListModel::setFirms(const QList<Employee>& persons)
{
    beginResetModel();
    m_firms.clear();
    for (const Employee& person : persons) {
        if (person.id && person.role == QLatin1String("tedarikci") && person.isSubcontractor) {
            m_firms.append(person);
        }
    }
    endResetModel();
}

void TaseronListModel::setCrews(QHash<qint64, QList<TaseronCalisani>> crews)
{
    beginResetModel();
    m_crews = std::move(crews);
    m_missing.clear();
    for (auto it = m_crews.cbegin(); it != m_crews.cend(); ++it) {
        m_missing.insert(it.key(), TaseronOperations::missingPapers(it.value()));
    }
    endResetModel();
}

QList<TaseronCalisani> TaseronListModel::crewOf(qint64 firmId) const
{
    return m_crews.value(firmId);
}

int TaseronListModel::crewCountOf(qint64 firmId) const
{
    const auto found = m_crews.constFind(firmId);
    return found == m_crews.constEnd() ? 0 : int(found->size());
}

int TaseronListModel::missingOf(qint64 firmId) const
{
    return m_missing.value(firmId);
}

std::optional<Employee> TaseronListModel::firmById(qint64 firmId) const
{
    for (const Employee& firm : m_firms) {
        if (firm.id == firmId) {
            return firm;
        }
    }
    return std::nullopt;
}

QString TaseronListModel::crewText(int count)
{
    return QString::number(count) + QStringLiteral(" çalışan");
}

QString TaseronListModel::missingText(int missing)
{
    return QString::number(missing) + QStringLiteral(" evrak eksik");
}

int TaseronListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_firms.size());
}

QVariant TaseronListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_firms.size()) {
        return {};
    }
    const Employee& firm = m_firms.at(index.row());
    const qint64 id = firm.id.value_or(0);
    switch (role) {
    case Qt::DisplayRole:
        return firm.fullName;
    case WorkerRows::IdRole:
        return id;
    case WorkerRows::ColorRole:
        return kBrown;
    case WorkerRows::LeadIconRole:
        return QStringLiteral("engineering");
    case WorkerRows::SubtitleRole:
        return crewText(crewCountOf(id));
    case WorkerRows::TrailingRole:
        return missingOf(id) > 0 ? missingText(missingOf(id)) : QString();
    case WorkerRows::TrailingColorRole:
        return WorkerRows::kRed;
    case WorkerRows::TrailingBadgeRole:
        return true;
    default:
        return {};
    }
}

const QStringList& TaseronListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("İsme göre (varsayılan)"),
                                    QStringLiteral("Ekip sayısına göre (çoktan aza)")};
    return labels;
}

TaseronListProxy::TaseronListProxy(TaseronListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void TaseronListProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<Employee> TaseronListProxy::shown() const
{
    QList<Employee> firms;
    firms.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        firms.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return firms;
}

bool TaseronListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Employee& a = m_source->at(left.row());
    const Employee& b = m_source->at(right.row());
    int order = 0;
    if (m_sort == byCrew) {
        const int x = m_source->crewCountOf(a.id.value_or(0));
        const int y = m_source->crewCountOf(b.id.value_or(0));
        order = x == y ? 0 : (x > y ? -1 : 1);
    } else {
        // By character code, not by the Turkish alphabet.
        order = a.fullName.compare(b.fullName);
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
