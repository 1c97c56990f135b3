#include "screens/zimmet/zimmet_list_model.h"

#include <QColor>
#include <QDateTime>

#include "models/zimmet_durumu.h"
#include "screens/persons/worker_rows.h"
#include "screens/zimmet/zimmet_style.h"

ZimmetListModel::ZimmetListModel(QObject* parent) : QAbstractListModel(parent) {}

void ZimmetListModel::setWorkers(const QList<Employee>& persons)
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

void ZimmetListModel::setItems(ZimmetOperations::ByWorker byWorker)
{
    beginResetModel();
    m_loaded = std::move(byWorker);
    m_rowOf.clear();
    m_counts.clear();
    for (int i = 0; i < m_loaded.size(); ++i) {
        const auto& [personId, items] = m_loaded.at(i);
        m_rowOf.insert(personId, i);
        m_counts.insert(personId, {ZimmetOperations::activeCount(items),
                                   ZimmetOperations::lostCount(items)});
    }
    endResetModel();
}

QList<ZimmetKaydi> ZimmetListModel::itemsOf(qint64 personId) const
{
    const auto found = m_rowOf.constFind(personId);
    return found == m_rowOf.constEnd() ? QList<ZimmetKaydi>() : m_loaded.at(*found).second;
}

int ZimmetListModel::activeCountOf(qint64 personId) const
{
    return m_counts.value(personId).active;
}

bool ZimmetListModel::hasLost(qint64 personId) const
{
    return m_counts.value(personId).lost > 0;
}

bool ZimmetListModel::hasAnyItem() const
{
    for (const auto& [personId, items] : m_loaded) {
        if (!items.isEmpty()) {
            return true;
        }
    }
    return false;
}

std::optional<Employee> ZimmetListModel::workerById(qint64 personId) const
{
    for (const Employee& worker : m_workers) {
        if (worker.id == personId) {
            return worker;
        }
    }
    return std::nullopt;
}

const QStringList& ZimmetListModel::csvHeaders()
{
    static const QStringList headers{QStringLiteral("Çalışan"), QStringLiteral("Eşya"),
                                     QStringLiteral("Adet"), QStringLiteral("Durum"),
                                     QStringLiteral("Veriliş Tarihi")};
    return headers;
}

QList<QStringList> ZimmetListModel::csvRows(const ZimmetOperations::ByWorker& loaded,
                                            const QList<Employee>& persons)
{
    QHash<qint64, QString> names;
    for (const Employee& person : persons) {
        if (person.id) {
            names.insert(*person.id, person.fullName);
        }
    }
    QList<QStringList> rows;
    for (const auto& [personId, items] : loaded) {
        const QString name = names.value(personId, QStringLiteral("Bilinmeyen"));
        for (const ZimmetKaydi& item : items) {
            rows.append({name, item.itemName, QString::number(item.quantity),
                         ZimmetDurumlari::label(item.status),
                         QDateTime::fromMSecsSinceEpoch(item.assignedDate)
                             .toString(QStringLiteral("dd.MM.yyyy"))});
        }
    }
    return rows;
}

int ZimmetListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_workers.size());
}

QVariant ZimmetListModel::data(const QModelIndex& index, int role) const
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
        return ZimmetStyle::activeText(activeCountOf(id));
    case WorkerRows::TrailingIconRole:
        return hasLost(id) ? QStringLiteral("error") : QString();
    case WorkerRows::TrailingColorRole:
        return ZimmetStyle::color(ZimmetDurumu::kayip);
    default:
        return {};
    }
}

const QStringList& ZimmetListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Aktif zimmete göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

const QStringList& ZimmetListProxy::filterKeys()
{
    static const QStringList keys{QStringLiteral("tumu"), QStringLiteral("zimmetli"),
                                  QStringLiteral("kayip")};
    return keys;
}

const QStringList& ZimmetListProxy::filterLabels()
{
    static const QStringList labels{QStringLiteral("Tümü"), QStringLiteral("Zimmetlisi olanlar"),
                                    QStringLiteral("Kayıp içerenler")};
    return labels;
}

ZimmetListProxy::ZimmetListProxy(ZimmetListModel* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void ZimmetListProxy::setFilterKey(const QString& key)
{
    m_filter = key;
    invalidateFilter();
}

void ZimmetListProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<Employee> ZimmetListProxy::shown() const
{
    QList<Employee> workers;
    workers.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        workers.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return workers;
}

bool ZimmetListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    const qint64 id = m_source->at(sourceRow).id.value_or(0);
    if (m_filter == QLatin1String("zimmetli")) {
        return m_source->activeCountOf(id) > 0;
    }
    if (m_filter == QLatin1String("kayip")) {
        return m_source->hasLost(id);
    }
    return true;
}

bool ZimmetListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Employee& a = m_source->at(left.row());
    const Employee& b = m_source->at(right.row());
    // Names compare by character code, not by the Turkish alphabet: "Ç" comes after "Z".
    int order = 0;
    if (m_sort == byName) {
        order = a.fullName.compare(b.fullName);
    } else {
        const int x = m_source->activeCountOf(a.id.value_or(0));
        const int y = m_source->activeCountOf(b.id.value_or(0));
        order = x == y ? a.fullName.compare(b.fullName) : (x > y ? -1 : 1);
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
