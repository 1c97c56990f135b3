#pragma once

#include <QStyledItemDelegate>

// Draws an item of the projection as a card: a round badge with a green arrow down for money
// coming in or a red arrow up for money going out, the label over the date, and the amount
// bold at the end in the same colour.
class CashFlowEventDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 64;
    // A tile and the gap below it.
    static constexpr int kRowHeight = kTileHeight + 6;

    explicit CashFlowEventDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
