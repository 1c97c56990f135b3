/*
 * Sets up lists of drawn cards and tiles, and tells a tap on a card from other mouse releases. A
 * press remembers its card, and the release reports a tap only if it ends on the same one. The
 * free functions give similar settings, or the delete action, to views of other classes.
 */
#include "widgets/record_list_view.h"

#include <QAction>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

RecordListView::RecordListView(QWidget* parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Without tracking, move events come only while a button is held.
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Cards fill the list's width, laid out again as it changes (a scroll bar coming or going):
    // a sideways bar would only hide their ends.
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QAction* addDeleteAction(QAbstractItemView* view, const QString& objectName,
                         std::function<void(const QModelIndex&)> remove)
{
    auto* action = new QAction(QStringLiteral("Sil"), view);
    action->setObjectName(objectName);
    action->setShortcut(QKeySequence::Delete);
    // The key works only while the view itself has the focus, so Delete in a text field elsewhere
    // removes no row.
    action->setShortcutContext(Qt::WidgetShortcut);
    view->addAction(action);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action, &QAction::triggered, view, [view, remove = std::move(remove)] {
        if (view->currentIndex().isValid()) {
            remove(view->currentIndex());
        }
    });
    return action;
}

void makeTileGrid(QListView* view)
{
    view->setViewMode(QListView::IconMode);
    view->setMovement(QListView::Static);
    view->setResizeMode(QListView::Adjust);
    view->setWrapping(true);
    view->setUniformItemSizes(true);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void seeThroughList(QListView* view)
{
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFrameShape(QFrame::NoFrame);
    // The viewport would otherwise fill its own background over the page's ground.
    view->viewport()->setAutoFillBackground(false);
    view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
}

QAction* RecordListView::addDeleteAction(const QString& objectName,
                                         std::function<void(const QModelIndex&)> remove)
{
    return ::addDeleteAction(this, objectName, std::move(remove));
}

void RecordListView::setBottomRoom(int room)
{
    m_bottomRoom = room;
    updateGeometries();
}

// The base class sets the scroll range anew at each layout, so the extra room is added after it.
// Contents of 1000 px with a room of 80 in a viewport of 600 scroll to 480 instead of 400.
void RecordListView::updateGeometries()
{
    QListView::updateGeometries();
    if (m_bottomRoom > 0) {
        const int wanted = contentsSize().height() + m_bottomRoom - viewport()->height();
        verticalScrollBar()->setRange(0, std::max(0, wanted));
    }
}

void RecordListView::mousePressEvent(QMouseEvent* event)
{
    // Kept as a persistent index, so it still names the same card if rows are inserted above
    // before the release.
    m_pressed = indexAt(event->position().toPoint());
    QListView::mousePressEvent(event);
}

void RecordListView::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    // Persistent: a click's handler may read the list again, or take it away.
    const QPersistentModelIndex index(indexAt(point));
    const bool tap = event->button() == Qt::LeftButton && index.isValid() && index == m_pressed;
    m_pressed = QPersistentModelIndex();
    // The base class's handling can run slots that delete this list, so `self` is tested before
    // the signal is emitted.
    const QPointer<RecordListView> self(this);
    QListView::mouseReleaseEvent(event);
    if (tap && self && index.isValid()) {
        emit tapped(index, point);
    }
}
