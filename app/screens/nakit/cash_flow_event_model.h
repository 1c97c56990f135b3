#pragma once

#include "engine/nakit_kriz_service.h"
#include "widgets/row_list_model.h"

// The projection's dated items in their order: the label as the display text, the long date,
// the amount ("+" before money coming in) and its direction.
class CashFlowEventModel : public RowListModel<CashFlowEvent> {
public:
    enum Role { DateTextRole = Qt::UserRole + 1, AmountTextRole, IncomingRole };

    explicit CashFlowEventModel(QObject* parent = nullptr);

    // "+₺1.500,00" for 0 or more, "-₺1.500,00" below.
    static QString amountText(double amount);
};
