#pragma once

#include <QStyledItemDelegate>

// A folder of the archive's grid: a round category mark in the primary colour, the type in
// bold on at most two lines, "{n} belge" in grey. Fills the cell the view's grid gives it,
// 12 apart from its neighbours.
class FolderCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kGap = 12;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
