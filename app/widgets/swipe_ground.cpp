/*
 * Fills the card's rounded box with the theme's error colour, then draws the delete icon over it
 * in the ink that goes with that colour.
 */
#include "widgets/swipe_ground.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

void paintSwipeGround(QPainter* painter, const QRectF& card, const QRect& icon, qreal radius)
{
    const auto& scheme = AppTheme::current().scheme;
    QPainterPath ground;
    ground.addRoundedRect(card, radius, radius);
    painter->fillPath(ground, scheme.error);
    painter->drawPixmap(
        icon, MaterialIcons::pixmap(QStringLiteral("delete"), scheme.onError, icon.width()));
}
