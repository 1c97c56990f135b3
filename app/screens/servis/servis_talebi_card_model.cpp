#include "screens/servis/servis_talebi_card_model.h"

#include <QLocale>

#include "utils/clock.h"

ServisTalebiCardModel::ServisTalebiCardModel(QObject* parent) : QAbstractListModel(parent) {}

void ServisTalebiCardModel::setRequests(QList<ServisTalebi> requests,
                                        QHash<qint64, QString> customerNames,
                                        QHash<qint64, QString> equipmentNames)
{
    m_requests = std::move(requests);
    m_customerNames = std::move(customerNames);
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
    if (!m_cards.isEmpty()) {
        emit dataChanged(index(0), index(int(m_cards.size()) - 1),
                         {SelectingRole, SelectedRole, SlaLevelRole});
    }
}

void ServisTalebiCardModel::rebuild()
{
    beginResetModel();
    m_cards = ServisTalepleriList::build(m_requests, m_filter, Clock::nowMs());
    endResetModel();
}

const ServisTalebi* ServisTalebiCardModel::requestAt(int row) const
{
    if (row < 0 || row >= m_cards.size()) {
        return nullptr;
    }
    return &m_requests[m_cards[row].index];
}

QString ServisTalebiCardModel::deviceText(const ServisTalebi& talep) const
{
    if (talep.ekipmanId) {
        return m_equipmentNames.value(*talep.ekipmanId, QStringLiteral("Ekipman"));
    }
    return talep.cihazAciklama.isEmpty() ? QStringLiteral("Cihaz belirtilmedi")
                                         : talep.cihazAciklama;
}

QString ServisTalebiCardModel::customerText(const ServisTalebi& talep) const
{
    return m_customerNames.value(talep.customerId, QStringLiteral("Müşteri"));
}

int ServisTalebiCardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_cards.size());
}

QVariant ServisTalebiCardModel::data(const QModelIndex& index, int role) const
{
    const ServisTalebi* talep = requestAt(index.row());
    if (!talep) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        return customerText(*talep);
    case IdRole:
        return talep->id.value_or(0);
    case DeviceLineRole:
        return talep->sikayet.isEmpty()
                   ? deviceText(*talep)
                   : deviceText(*talep) + QStringLiteral(" · ") + talep->sikayet;
    case InfoLineRole: {
        static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
        return QStringList{talep->servisNo(), servisDurumuLabel(talep->durum),
                           turkish.toString(talep->olusturmaTarihi().toLocalTime(),
                                            QStringLiteral("d MMM yyyy, HH:mm"))}
            .join(QStringLiteral(" · "));
    }
    case DurumRole:
        return int(talep->durum);
    case UrgentRole:
        return talep->oncelik == ServisOnceligi::acil;
    case SlaLevelRole: {
        const auto& sla = m_cards[index.row()].sla;
        return sla && !m_selecting ? int(sla->level) : -1;
    }
    case TagsRole:
        return talep->etiketler;
    case SelectingRole:
        return m_selecting;
    case SelectedRole:
        return talep->id && m_selected.contains(*talep->id);
    default:
        return {};
    }
}
