#pragma once

#include <QStyledItemDelegate>

// A movement row: the up or down badge, the title and its date line, the signed amount and the
// balance after it; three lines tall when the movement has a due date.
class CariMovementDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
