#include "widgets/reorderable_list_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {
constexpr int kScrollStep = 16;
}  // namespace

ReorderableListView::ReorderableListView(QWidget* parent) : QListView(parent)
{
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(false);
    setProperty(kDraggedRowProperty, -1);
}

void ReorderableListView::mousePressEvent(QMouseEvent* event)
{
    m_pressRow = -1;
    if (event->button() == Qt::LeftButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        m_pressRow = index.isValid() ? index.row() : -1;
        m_pressPos = event->position().toPoint();
    }
    QListView::mousePressEvent(event);
}

void ReorderableListView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressRow < 0 || !(event->buttons() & Qt::LeftButton) || !model()) {
        QListView::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (m_draggedRow < 0) {
        if ((pos - m_pressPos).manhattanLength() < QApplication::startDragDistance()) {
            return;
        }
        setDraggedRow(m_pressRow);
    }
    // Past an edge of the list it scrolls, and the card goes to the row shown at that edge.
    const int height = viewport()->height();
    if (pos.y() < 0 || pos.y() >= height) {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(bar->value() + (pos.y() < 0 ? -kScrollStep : kScrollStep));
    }
    const int y = std::clamp(pos.y(), 0, std::max(0, height - 1));
    // The card goes where the pointer is; below the last card it goes to the end.
    int target = indexAt(QPoint(viewport()->width() / 2, y)).row();
    if (target < 0) {
        target = model()->rowCount() - 1;
    }
    if (target != m_draggedRow && moveRowTo(m_draggedRow, target)) {
        emit reordered(m_draggedRow, target);
        setDraggedRow(target);
    }
    event->accept();
}

void ReorderableListView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressRow = -1;
    if (m_draggedRow >= 0) {
        // The end of a drag is no tap on the card under the pointer.
        setDraggedRow(-1);
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

void ReorderableListView::keyPressEvent(QKeyEvent* event)
{
    const int row = currentIndex().row();
    const bool up = event->key() == Qt::Key_Up;
    const bool down = event->key() == Qt::Key_Down;
    if ((event->modifiers() & Qt::AltModifier) && (up || down) && row >= 0 && model()) {
        const int target = up ? row - 1 : row + 1;
        if (target >= 0 && target < model()->rowCount() && moveRowTo(row, target)) {
            setCurrentIndex(model()->index(target, 0));
            emit reordered(row, target);
        }
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

bool ReorderableListView::moveRowTo(int from, int to)
{
    // moveRows names the row before which the moved one lands, counted before the move.
    const int before = to > from ? to + 1 : to;
    return model()->moveRows(QModelIndex(), from, 1, QModelIndex(), before);
}

void ReorderableListView::setDraggedRow(int row)
{
    m_draggedRow = row;
    setProperty(kDraggedRowProperty, row);
    viewport()->update();
}
