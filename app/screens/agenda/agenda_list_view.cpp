#include "screens/agenda/agenda_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

#include "screens/agenda/agenda_list_model.h"
#include "screens/agenda/agenda_tile_delegate.h"

namespace {

constexpr int kRowsPerTurn = 200;

}  // namespace

AgendaListView::AgendaListView(QWidget* parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setMouseTracking(true);
    // A big firm's agenda holds tens of thousands of rows of differing heights: they are
    // measured a batch per turn of the loop, the first batch at once.
    setLayoutMode(QListView::Batched);
    setBatchSize(kRowsPerTurn);
}

void AgendaListView::setBottomRoom(int room)
{
    m_bottomRoom = room;
    updateGeometries();
}

void AgendaListView::updateGeometries()
{
    QListView::updateGeometries();
    if (m_bottomRoom > 0) {
        const int wanted = contentsSize().height() + m_bottomRoom - viewport()->height();
        verticalScrollBar()->setRange(0, std::max(0, wanted));
    }
}

void AgendaListView::mousePressEvent(QMouseEvent* event)
{
    m_pressed = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
}

void AgendaListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    const bool tap = event->button() == Qt::LeftButton && index.isValid() && index == m_pressed;
    m_pressed = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
    if (!tap) {
        return;
    }
    const auto kind = AgendaListModel::RowKind(index.data(AgendaListModel::RowKindRole).toInt());
    const bool taskTile = (kind == AgendaListModel::RowKind::entry ||
                           kind == AgendaListModel::RowKind::completedTask) &&
                          AgendaBoard::Kind(index.data(AgendaListModel::EntryKindRole).toInt()) ==
                              AgendaBoard::Kind::task;
    emit rowTapped(index,
                   taskTile && AgendaTileDelegate::leadingRect(visualRect(index)).contains(point));
}

void AgendaListView::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        currentIndex().isValid()) {
        emit rowTapped(currentIndex(), false);
        return;
    }
    QListView::keyPressEvent(event);
}
