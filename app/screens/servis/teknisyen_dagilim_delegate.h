#pragma once

#include <QStyledItemDelegate>

// Paints the rows of TeknisyenDagilimModel: the amber box with white tiles, and each worker's
// card with its badge, name and load over light grey tiles. A tile carries the wrench (red for
// an urgent request, with a red outline), its two lines and a chevron.
class TeknisyenDagilimDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kHeadHeight = 48;
    static constexpr int kTileHeight = 60;
    static constexpr int kGroupGap = 12;
    static constexpr int kGroupFoot = 8;

    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};
