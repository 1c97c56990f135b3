/*
 * Reports a left release inside the card as `tapped` and hands the event on; a press let go
 * outside the card reports nothing.
 */
#include "widgets/tap_card.h"

#include <QMouseEvent>

TapCard::TapCard(QWidget* parent) : GroundCard(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TapCard::setTappable(bool tappable)
{
    m_tappable = tappable;
    setCursor(tappable ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TapCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_tappable && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        emit tapped();
    }
    GroundCard::mouseReleaseEvent(event);
}
