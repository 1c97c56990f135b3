/*
 * Paints a themed card behind its child widgets, reading the current theme at each paint, so a new
 * theme shows at the next repaint.
 */
#include "theme/cut_corner_card.h"

#include <QPainter>

#include "theme/app_theme.h"

CutCornerCard::CutCornerCard(QWidget* parent) : QFrame(parent)
{
    // Lets what lies behind show through the cut and the notches.
    setAttribute(Qt::WA_TranslucentBackground);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(16, 14, 16, 14);
}

void CutCornerCard::paintEvent(QPaintEvent*)
{
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    painter.fillPath(theme.cardBorder.outerPath(box), theme.cardBackground);
    // Drawn after the fill so that the edge covers the fill's soft rim.
    theme.cardBorder.paint(painter, box);
}
