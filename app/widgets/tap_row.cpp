/*
 * Reports a left release inside the row as `clicked`, and shades the row through its style sheet
 * while the pointer is over it.
 */
#include "widgets/tap_row.h"

#include <QMouseEvent>

TapRow::TapRow(QWidget* parent) : QFrame(parent)
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(48);
    setAutoFillBackground(false);
}

void TapRow::setTappable(bool tappable)
{
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TapRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tappable && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    QFrame::mouseReleaseEvent(event);
}

void TapRow::enterEvent(QEnterEvent* event)
{
    if (m_tappable) {
        // The selector keeps the shading to the row itself; its child labels don't match it.
        setStyleSheet(
            QStringLiteral("TapRow { background: rgba(0, 0, 0, 12); border-radius: 8px; }"));
    }
    QFrame::enterEvent(event);
}

void TapRow::leaveEvent(QEvent* event)
{
    // Cleared without asking m_tappable, so a row made untappable under the pointer loses its
    // shading too.
    setStyleSheet(QString());
    QFrame::leaveEvent(event);
}
