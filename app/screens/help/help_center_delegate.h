#pragma once

#include <QStyledItemDelegate>

// Draws the help centre's rows: a category heading in bold primary, or a topic card with a
// speech bubble, the title and a chevron.
class HelpCenterDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
