#pragma once

#include <QStyledItemDelegate>

// Draws a planned segment as a card: avatar, person, pages, the confidence chip, the duplicate
// warning when marked, and "Değiştir" at the end (the whole card opens the person change).
class SegmentCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
