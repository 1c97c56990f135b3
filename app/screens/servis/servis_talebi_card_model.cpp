/*
 * Turns the loaded requests into list cards and answers each role through a function handed to the
 * base model. setRequests() and setFilter() store their input and rebuild the rows, while
 * setSelection() and renameCustomers() keep the rows and only announce the changed roles. A card
 * refers to its request by position in m_requests, so the requests and the rows have to be
 * replaced together.
 */
#include "screens/servis/servis_talebi_card_model.h"

#include "utils/clock.h"
#include "utils/turkish_format.h"

using Card = ServisTalepleriList::Card;

// The functions capture this before the members are constructed, so none of them may run until the
// constructor has ended. They read the members at each call, which is why a changed selection
// needs no new rows.
ServisTalebiCardModel::ServisTalebiCardModel(QObject* parent)
    : RowListModel(
          {{Qt::DisplayRole, [this](const Card& card) { return customerText(requestOf(card)); }},
           {IdRole, [this](const Card& card) { return requestOf(card).id.value_or(0); }},
           {DeviceLineRole,
            [this](const Card& card) {
                const ServisTalebi& talep = requestOf(card);
                return talep.sikayet.isEmpty()
                           ? deviceText(talep)
                           : deviceText(talep) + QStringLiteral(" · ") + talep.sikayet;
            }},
           {InfoLineRole,
            [this](const Card& card) {
                const ServisTalebi& talep = requestOf(card);
                return QStringList{talep.servisNo(), servisDurumuLabel(talep.durum),
                                   TurkishFormat::formatBriefDateTime(talep.olusturmaTarihi())}
                    .join(QStringLiteral(" · "));
            }},
           {DurumRole, [this](const Card& card) { return int(requestOf(card).durum); }},
           {UrgentRole,
            [this](const Card& card) { return requestOf(card).oncelik == ServisOnceligi::acil; }},
           {SlaLevelRole,
            [this](const Card& card) {
                // While selecting, the level is withheld as if there were none, and the delegate
                // then draws no timer.
                return card.sla && !m_selecting ? int(card.sla->level) : -1;
            }},
           {TagsRole, [this](const Card& card) { return requestOf(card).etiketler; }},
           {SelectingRole, [this](const Card&) { return m_selecting; }},
           {SelectedRole,
            [this](const Card& card) {
                // A request without an id never counts as selected, although IdRole reports 0 for
                // it.
                const ServisTalebi& talep = requestOf(card);
                return talep.id && m_selected.contains(*talep.id);
            }}},
          parent)
{}

void ServisTalebiCardModel::setRequests(QList<ServisTalebi> requests,
                                        std::function<QString(qint64)> customerName,
                                        QHash<qint64, QString> equipmentNames)
{
    // Until rebuild() runs, the old cards still hold positions in the previous list, so nothing
    // may read a row between these lines.
    m_requests = std::move(requests);
    m_customerName = std::move(customerName);
    m_equipmentNames = std::move(equipmentNames);
    rebuild();
}

void ServisTalebiCardModel::setFilter(std::optional<ServisDurumu> filter)
{
    m_filter = filter;
    rebuild();
}

void ServisTalebiCardModel::setSelection(bool selecting, const QSet<qint64>& selected)
{
    m_selecting = selecting;
    m_selected = selected;
    // With no rows the last index would be -1, which is no valid range to announce.
    if (!rows().isEmpty()) {
        // SlaLevelRole is included because its value depends on m_selecting too; without it the
        // timers could stay on screen.
        emit dataChanged(index(0), index(int(rows().size()) - 1),
                         {SelectingRole, SelectedRole, SlaLevelRole});
    }
}

void ServisTalebiCardModel::renameCustomers()
{
    // Names are not stored in the cards, so announcing the display role is enough to have them
    // asked for again.
    if (!rows().isEmpty()) {
        emit dataChanged(index(0), index(int(rows().size()) - 1), {Qt::DisplayRole});
    }
}

void ServisTalebiCardModel::rebuild()
{
    // Filters from the full list, so clearing a filter needs no new read. The levels are taken for
    // the present moment and do not move on until the next rebuild.
    setRows(ServisTalepleriList::build(m_requests, m_filter, Clock::nowMs()));
}

const ServisTalebi* ServisTalebiCardModel::requestAt(int row) const
{
    // Gives null for a row out of range. Otherwise the pointer leads into m_requests and must not
    // be kept past the next setRequests().
    if (row < 0 || row >= rows().size()) {
        return nullptr;
    }
    return &requestOf(at(row));
}

QString ServisTalebiCardModel::deviceText(const ServisTalebi& talep) const
{
    return talep.deviceText(m_equipmentNames);
}

QString ServisTalebiCardModel::customerText(const ServisTalebi& talep) const
{
    // The general word stands in as long as no name function has been set.
    return m_customerName ? m_customerName(talep.customerId) : QStringLiteral("Müşteri");
}
