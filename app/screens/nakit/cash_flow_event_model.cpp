/*
 * Gives RowListModel one function for each role, turning a CashFlowEvent into the texts and the
 * direction that the delegate draws.
 */
#include "screens/nakit/cash_flow_event_model.h"

#include "utils/turkish_format.h"

CashFlowEventModel::CashFlowEventModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const CashFlowEvent& e) { return e.label; }},
                    {DateTextRole,
                     [](const CashFlowEvent& e) { return TurkishFormat::formatLongDate(e.date); }},
                    {AmountTextRole, [](const CashFlowEvent& e) { return amountText(e.amount); }},
                    {IncomingRole, [](const CashFlowEvent& e) { return e.amount >= 0; }}},
                   parent)
{}

QString CashFlowEventModel::amountText(double amount)
{
    const QString money = TurkishFormat::formatMoney(amount);
    // A negative amount keeps the text from formatMoney() unchanged. Zero gets the plus, matching
    // IncomingRole, which also counts 0 as incoming.
    return amount >= 0 ? QStringLiteral("+") + money : money;
}
