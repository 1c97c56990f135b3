#include "screens/cash/receipt_grid_view.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>

#include "screens/cash/receipt_card_delegate.h"

ReceiptGridView::ReceiptGridView(QWidget* parent) : RecordListView(parent)
{
    setObjectName(QStringLiteral("receiptGrid"));
    makeTileGrid(this);
    // The scroll bar keeps its room, so that showing it never narrows the cards again.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setViewportMargins(kSideRoom, 6, kSideRoom, 6);
    seeThroughList(this);
    setItemDelegate(new ReceiptCardDelegate(this));
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        if (m_pressed.isValid()) {
            m_pressHandled = true;
            emit actionsRequested(m_pressed);
        }
    });
    connect(this, &RecordListView::tapped, this, [this](const QModelIndex& index, QPoint point) {
        // A long press has already asked for the card's actions.
        if (m_pressHandled) {
            return;
        }
        if (ReceiptCardDelegate::menuRect(visualRect(index)).contains(point)) {
            emit actionsRequested(index);
        } else {
            emit openRequested(index);
        }
    });
}

QRect ReceiptGridView::menuRect(int row) const
{
    return ReceiptCardDelegate::menuRect(visualRect(model()->index(row, 0)));
}

std::pair<int, int> ReceiptGridView::sideRoom(int width, int scrollBarWidth)
{
    // The cards in the middle of the whole view, the scroll bar beside the right room.
    const int left = std::max(kSideRoom, (width - kMostWidth) / 2);
    const int right = std::max(kSideRoom, width - scrollBarWidth - kMostWidth - left);
    return {left, right};
}

bool ReceiptGridView::event(QEvent* event)
{
    // The room beside the cards belongs to the view, not to its viewport: a wheel there
    // scrolls the cards too.
    if (event->type() == QEvent::Wheel) {
        wheelEvent(static_cast<QWheelEvent*>(event));
        return true;
    }
    return RecordListView::event(event);
}

void ReceiptGridView::resizeEvent(QResizeEvent* event)
{
    placeCards();
    RecordListView::resizeEvent(event);
    fitGrid();
}

void ReceiptGridView::showEvent(QShowEvent* event)
{
    // Resized while another page of its stack was shown.
    placeCards();
    RecordListView::showEvent(event);
    fitGrid();
}

void ReceiptGridView::placeCards()
{
    const auto [left, right] = sideRoom(width(), verticalScrollBar()->sizeHint().width());
    if (viewportMargins() != QMargins(left, 6, right, 6)) {
        setViewportMargins(left, 6, right, 6);
    }
}

void ReceiptGridView::fitGrid()
{
    const int cellWidth = std::max(1, (viewport()->width() - 1) / kColumns);
    const int cardWidth = cellWidth - 2 * ReceiptCardDelegate::kGap;
    const int cellHeight = qRound(cardWidth / kWidthToHeight) + 2 * ReceiptCardDelegate::kGap;
    const QSize size(cellWidth, std::max(cellHeight, 1));
    if (gridSize() != size) {
        setGridSize(size);
    }
}

void ReceiptGridView::mousePressEvent(QMouseEvent* event)
{
    m_pressHandled = false;
    m_pressed = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && m_pressed.isValid()) {
        m_longPress->start();
    }
    RecordListView::mousePressEvent(event);
}

void ReceiptGridView::mouseReleaseEvent(QMouseEvent* event)
{
    m_longPress->stop();
    m_pressed = QPersistentModelIndex();
    // A tap of the same card is told after this (tapped); the next press forgets a long one.
    RecordListView::mouseReleaseEvent(event);
}

void ReceiptGridView::contextMenuEvent(QContextMenuEvent* event)
{
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid()) {
        emit actionsRequested(index);
    }
}
