#pragma once

#include <QStyledItemDelegate>

#include <functional>

class Satis;

// Draws a completed sale as a card: a round badge (cash in green, on account in orange), the
// total, the subtitle (where the money went, the time, the note) and a delete mark at the end.
// A click on the mark is reported. A card being swiped is drawn moved to the left over a red
// ground with a delete icon.
class SatisCardDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kCardHeight = 68;
    static constexpr int kGap = 6;

    using SaleAt = std::function<const Satis*(const QModelIndex&)>;
    // How far the card is swiped now, 0 or less.
    using SwipeOffset = std::function<int(const QModelIndex&)>;

    SatisCardDelegate(SaleAt saleAt, SwipeOffset swipeOffset, QObject* parent = nullptr);

    // The delete mark of a card drawn in `rowRect`.
    static QRect deleteRect(const QRect& rowRect);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;

signals:
    void deleteClicked(const QModelIndex& index);

private:
    SaleAt m_saleAt;
    SwipeOffset m_swipeOffset;
};
