#pragma once

#include <QStyledItemDelegate>

// Paints a template as a cut-corner card: an icon, the name, the visible columns below it and,
// for a saved template, the menu button at the right.
class TemplateCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 72;
    static constexpr int kGap = 10;
    static constexpr int kSideMargin = 16;

    explicit TemplateCardDelegate(QObject* parent = nullptr);

    // Where the card of an item stands inside the item's rectangle.
    static QRect cardRect(const QRect& itemRect);
    // The menu button of a saved template's card.
    static QRect menuRect(const QRect& itemRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
