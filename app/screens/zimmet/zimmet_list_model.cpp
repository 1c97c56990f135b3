/*
 * Keeps the items read for each worker and answers the list from them: the figure, the subtitle,
 * the red mark and the CSV rows. setItems() takes over a whole read and derives two lookups by
 * person id from it, the position in the read and the counts of active and lost items, so that
 * painting and sorting need not walk the items again. The proxy orders and filters by the figure
 * through its base class, and asks this model directly about lost items.
 */
#include "screens/zimmet/zimmet_list_model.h"

#include <QColor>

#include "models/zimmet_durumu.h"
#include "screens/zimmet/zimmet_style.h"
#include "utils/turkish_format.h"
#include "widgets/worker_rows.h"

void ZimmetListModel::setItems(ZimmetOperations::ByWorker byWorker)
{
    // The data and both lookups are replaced between the begin and end calls, since they belong
    // together: a position left over from an older read could point past the end of the new list.
    beginFiguresChange();
    m_loaded = std::move(byWorker);
    m_rowOf.clear();
    m_counts.clear();
    for (int i = 0; i < m_loaded.size(); ++i) {
        const auto& [personId, items] = m_loaded.at(i);
        // If an id came twice, insert() would keep the later entry in both hashes, so the position
        // and the counts still describe the same items.
        m_rowOf.insert(personId, i);
        m_counts.insert(personId,
                        {ZimmetOperations::activeCount(items), ZimmetOperations::lostCount(items)});
    }
    endFiguresChange();
}

QList<ZimmetKaydi> ZimmetListModel::itemsOf(qint64 personId) const
{
    // The hash holds a position in m_loaded, not a model row. An id that was not read gives an
    // empty list.
    const auto found = m_rowOf.constFind(personId);
    return found == m_rowOf.constEnd() ? QList<ZimmetKaydi>() : m_loaded.at(*found).second;
}

int ZimmetListModel::activeCountOf(qint64 personId) const
{
    // value() gives a default Counts, 0 active and 0 lost, for an id that was not read.
    return m_counts.value(personId).active;
}

bool ZimmetListModel::hasLost(qint64 personId) const
{
    return m_counts.value(personId).lost > 0;
}

bool ZimmetListModel::hasAnyItem() const
{
    // A worker may be present with an empty list, so a non-empty m_loaded alone would not prove
    // that there is an item.
    for (const auto& [personId, items] : m_loaded) {
        if (!items.isEmpty()) {
            return true;
        }
    }
    return false;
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
        // A person without an id is skipped, as no item could be matched to them.
        if (person.id) {
            names.insert(*person.id, person.fullName);
        }
    }
    QList<QStringList> rows;
    // One row per item: a worker with three items gives three rows with the same name, a worker
    // with none gives no row.
    for (const auto& [personId, items] : loaded) {
        const QString name = names.value(personId, QStringLiteral("Bilinmeyen"));
        for (const ZimmetKaydi& item : items) {
            rows.append({name, item.itemName, QString::number(item.quantity),
                         ZimmetDurumlari::label(item.status),
                         TurkishFormat::formatDateMs(item.assignedDate)});
        }
    }
    return rows;
}

QString ZimmetListModel::subtitleOf(qint64 personId) const
{
    return ZimmetStyle::activeText(activeCountOf(personId));
}

QColor ZimmetListModel::trailingColorOf(qint64) const
{
    // The same for every worker, because data() names an icon just for those with a lost item.
    return ZimmetStyle::color(ZimmetDurumu::kayip);
}

QVariant ZimmetListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against rowCount() before at() uses it. Workers without a lost item get
    // an empty string here instead of falling through to the base class.
    if (role == WorkerRows::TrailingIconRole && index.isValid() && index.row() < rowCount()) {
        return hasLost(at(index.row()).id.value_or(0)) ? QStringLiteral("error") : QString();
    }
    return WorkerFigureModel::data(index, role);
}

const QStringList& ZimmetListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Aktif zimmete göre (varsayılan)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

const QList<WorkerFigureChip>& ZimmetListProxy::chips()
{
    // "kayip" is told by the model, not by the figure: filterAcceptsRow takes it.
    static const QList<WorkerFigureChip> chips{
        {QStringLiteral("tumu"), QStringLiteral("Tümü"), {}},
        {QStringLiteral("zimmetli"), QStringLiteral("Zimmetlisi olanlar"),
         [](int active) { return active > 0; }},
        {QStringLiteral("kayip"), QStringLiteral("Kayıp içerenler"), {}},
    };
    return chips;
}

bool ZimmetListProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // The chip predicates see just the active count. With 0 active and 1 lost, a worker fails
    // "zimmetli" but passes "kayip", which is why the lost count is asked for separately.
    if (filterKey() == QLatin1String("kayip")) {
        // `sourceRow` can index m_items directly because that model is this proxy's source.
        return m_items->hasLost(m_items->at(sourceRow).id.value_or(0));
    }
    return WorkerFigureProxy::filterAcceptsRow(sourceRow, sourceParent);
}
