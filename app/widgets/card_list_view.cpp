/*
 * Sorts clicks on a card into two signals. For a click on the end control the delegate reports
 * first and clicked() follows, so a flag set by the first mutes the second.
 */
#include "widgets/card_list_view.h"

#include <utility>

#include "widgets/card_list_delegate.h"
#include "widgets/record_list_view.h"

CardListView::CardListView(QWidget* parent) : QListView(parent)
{
    auto* delegate = new CardListDelegate(this);
    setItemDelegate(delegate);
    setFocusPolicy(Qt::NoFocus);
    // Spacing surrounds each item, so neighbours end up 4 + 4 = 8 apart.
    setSpacing(4);
    setViewportMargins(12, 4, 12, 12);
    setUniformItemSizes(true);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    seeThroughList(this);
    connect(delegate, &CardListDelegate::trailingClicked, this,
            [this](const QModelIndex& index, const QPoint& globalPos) {
                m_trailingHit = true;
                emit trailingClicked(index, globalPos);
            });
    connect(this, &QListView::clicked, this, [this](const QModelIndex& index) {
        // Reading the flag also clears it, so the next click counts again.
        if (!std::exchange(m_trailingHit, false)) {
            emit cardClicked(index);
        }
    });
}

QRect CardListView::trailingRect(int row) const
{
    return CardListDelegate::trailingRect(visualRect(model()->index(row, 0)));
}
