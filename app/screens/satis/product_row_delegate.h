#pragma once

#include <QStyledItemDelegate>

// Draws a material of the quick-sale product list: the name, under it the column after the
// name (stock on hand and price), and an "Ekle" pill at the end. The whole row adds.
class ProductRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 58;

    explicit ProductRowDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
