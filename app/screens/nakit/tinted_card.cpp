/*
 * Paints a card in the theme's cut-corner outline, either solid or as a light tint with an edge,
 * from one colour that can be changed later.
 */
#include "screens/nakit/tinted_card.h"

#include <QPainter>

#include "theme/app_theme.h"

namespace {

constexpr double kTintFill = 0.10;
constexpr double kTintEdge = 0.45;

}  // namespace

TintedCard::TintedCard(const QColor& color, Look look, QWidget* parent, const QString& name)
    : QFrame(parent), m_color(color), m_look(look)
{
    setObjectName(name);
    setAttribute(Qt::WA_TranslucentBackground);
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(16, 14, 16, 14);
}

void TintedCard::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void TintedCard::paintEvent(QPaintEvent*)
{
    const AppThemeData& theme = AppTheme::current();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Moved in by half the pen width, so the 1 px edge stays inside the widget: at width 100 the
    // outline runs from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath outline = theme.cardBorder.outerPath(box);
    if (m_look == Look::Solid) {
        painter.fillPath(outline, m_color);
        return;
    }
    // The tint is only 10 % opaque, so the card background goes under it first.
    painter.fillPath(outline, theme.cardBackground);
    painter.fillPath(outline, withAlpha(m_color, kTintFill));
    painter.setPen(QPen(withAlpha(m_color, kTintEdge), 1));
    painter.drawPath(outline);
}
