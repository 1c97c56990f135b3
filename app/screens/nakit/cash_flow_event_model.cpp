#include "screens/nakit/cash_flow_event_model.h"

#include "utils/turkish_format.h"

CashFlowEventModel::CashFlowEventModel(QObject* parent) : QAbstractListModel(parent) {}

void CashFlowEventModel::setEvents(QList<CashFlowEvent> events)
{
    beginResetModel();
    m_events = std::move(events);
    endResetModel();
}

QString CashFlowEventModel::amountText(double amount)
{
    const QString money = TurkishFormat::formatMoney(amount);
    return amount >= 0 ? QStringLiteral("+") + money : money;
}

int CashFlowEventModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_events.size());
}

QVariant CashFlowEventModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_events.size()) {
        return {};
    }
    const CashFlowEvent& event = m_events[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return event.label;
    case DateTextRole:
        return TurkishFormat::formatLongDate(event.date);
    case AmountTextRole:
        return amountText(event.amount);
    case IncomingRole:
        return event.amount >= 0;
    case AmountRole:
        return event.amount;
    default:
        return {};
    }
}
