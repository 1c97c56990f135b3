#pragma once

#include <QStyledItemDelegate>

// One worker's card in the month summary: a dot in the person's colour, the name, the net pay
// in green over "net", a divider, the counts and the grey pay line. Reads the columns of the
// summary model: name, net, counts, pay line; the dot's colour is the name's decoration. The
// parent is the list view.
class SummaryCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Column { NameColumn, NetColumn, CountsColumn, PayColumn };

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // Cards are as wide as the list, so their texts wrap to its width.
    int cardWidth(const QStyleOptionViewItem& option) const;
};
