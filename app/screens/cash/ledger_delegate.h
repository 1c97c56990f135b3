#pragma once

#include <QStyledItemDelegate>

// Draws a ledger row: a day header with its net sum, or an entry with its badge, title, time
// and category, amount and the balance after it.
class LedgerDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
