#pragma once

#include <QAbstractListModel>
#include <QList>

#include "providers/risk_center_service.h"

// The risk center's rows: the summary card, then per category with items its heading and its
// items in list order.
class RiskListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum class Kind { summary, heading, item };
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

    void setItems(QList<RiskItem> items);
    const QList<RiskItem>& items() const { return m_items; }
    // The item of an item row; null for the summary and the headings.
    const RiskItem* itemAt(int row) const;
    int criticalCount() const { return m_critical; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    static QColor severityColor(RiskSeverity severity);

private:
    struct Row {
        Kind kind;
        RiskCategory category = RiskCategory::belge;
        // The item's place in m_items, or the heading's count.
        int value = 0;
    };
    QList<RiskItem> m_items;
    QList<Row> m_rows;
    int m_critical = 0;
};
