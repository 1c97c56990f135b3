#pragma once

#include <QStyledItemDelegate>

// A card of the other-records strip, 160 by 74: the kind's icon, the title in bold and the
// subtitle, each on one line, all in the kind's colour over a faint fill of it.
class GlobalResultDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 74;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
