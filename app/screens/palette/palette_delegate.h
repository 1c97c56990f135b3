#pragma once

#include <QStyledItemDelegate>

// Draws a palette row: icon, label, and at the right the group title with the star, or
// "Yardım" for a help row. The selected row is tinted.
class PaletteDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 44;
    static constexpr int kStarWidth = 36;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The star's area of a row drawn in `rowRect`.
    static QRect starRect(const QRect& rowRect);
};
