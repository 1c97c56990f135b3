/*
 * Filters the mouse events of a list's viewport and turns a left drag into a row offset and, on
 * release, perhaps a `swiped` signal. The press notes the point and the row, moves start and
 * update the drag, and the release decides and resets. Until a drag starts, events pass on to the
 * view; after that its moves and release are kept from it.
 */
#include "widgets/swipe_to_delete.h"

#include <QAbstractItemView>
#include <QMouseEvent>

namespace {

// A drag starts after this much sideways movement, so a plain click stays a click.
constexpr int kStartDistance = 12;
// The share of the row's width that a release must pass to delete.
constexpr double kDeleteShare = 1.0 / 3.0;

}  // namespace

SwipeToDelete::SwipeToDelete(QAbstractItemView* view) : QObject(view), m_view(view)
{
    view->viewport()->installEventFilter(this);
}

int SwipeToDelete::offsetOf(const QModelIndex& index) const
{
    return m_dragging && index.row() == m_row.row() ? m_offset : 0;
}

bool SwipeToDelete::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_view->viewport()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_start = mouse->position().toPoint();
            m_row = m_view->indexAt(m_start);
        }
        return false;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_row.isValid() || !mouse->buttons().testFlag(Qt::LeftButton)) {
            return false;
        }
        const QPoint moved = mouse->position().toPoint() - m_start;
        if (!m_dragging) {
            // A move of (-12, 5) starts the drag; (-11, 0) is too short and (-20, 25) too steep.
            if (moved.x() > -kStartDistance || std::abs(moved.y()) > std::abs(moved.x())) {
                return false;
            }
            m_dragging = true;
        }
        // Pulled back past its start, the row stops at 0 and never moves right.
        m_offset = std::min(0, moved.x());
        m_view->viewport()->update(m_view->visualRect(m_row));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (!m_dragging) {
            m_row = QModelIndex();
            return false;
        }
        // reset() clears the row and the offset, so both are read first; a receiver of `swiped`
        // then finds no drag running.
        const QPersistentModelIndex row = m_row;
        const bool far = -m_offset > m_view->visualRect(row).width() * kDeleteShare;
        reset();
        if (far && row.isValid()) {
            emit swiped(row);
        }
        // The drag was not a click on the row.
        return true;
    }
    default:
        return false;
    }
}

void SwipeToDelete::reset()
{
    const QRect rect = m_view->visualRect(m_row);
    m_dragging = false;
    m_offset = 0;
    m_row = QModelIndex();
    m_view->viewport()->update(rect);
}
