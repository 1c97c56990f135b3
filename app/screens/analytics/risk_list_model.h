#pragma once

#include "providers/risk_center_service.h"
#include "widgets/row_list_model.h"

enum class RiskRowKind { summary, heading, item };

// A row of the risk center: the summary, a category's heading or one of its items.
struct RiskRow {
    RiskRowKind kind;
    RiskCategory category = RiskCategory::belge;
    // Summary: all items; heading: the category's items; item: its place in the list given.
    int count = 0;
    // Item rows: the item, in the model's own list. A big firm has thousands: copying each
    // into its row held the window.
    const RiskItem* item = nullptr;
};

// The risk center's rows: the summary card, then per category with items its heading and its
// items in list order.
class RiskListModel : public RowListModel<RiskRow> {
public:
    using Kind = RiskRowKind;
    enum Role {
        KindRole = Qt::UserRole + 1,
        ReasonRole,
        SeverityRole,
        CategoryRole,
        // Summary: all items; heading: the category's items.
        CountRole,
        // Summary: the critical items.
        CriticalRole,
    };

    explicit RiskListModel(QObject* parent = nullptr);

    void setItems(const QList<RiskItem>& items);
    // The item of an item row; null for the summary and the headings.
    const RiskItem* itemAt(int row) const;

    static QColor severityColor(RiskSeverity severity);

private:
    // The items the rows point into; never changed in place, so the pointers hold.
    QList<RiskItem> m_items;
    int m_critical = 0;
};
