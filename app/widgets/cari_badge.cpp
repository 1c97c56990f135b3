/*
 * Paints initials on a coloured disc, either straight into a given painter or into a new pixmap.
 */
#include "widgets/cari_badge.h"

#include <QPainter>

#include "widgets/person_avatar.h"
#include "widgets/tile_painter.h"

namespace CariBadge {

void paint(QPainter* painter, const QRectF& circle, const QColor& color, const QString& fullName)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    TilePainter::dot(painter, circle, color);
    QFont font = painter->font();
    // A circle 40 high gets 16 px text; one 12 high would get 5 and is raised to 8.
    font.setPixelSize(qMax(8, int(circle.height() * 0.42)));
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(Qt::white);
    painter->drawText(circle, Qt::AlignCenter, PersonAvatar::initials(fullName));
    painter->restore();
}

QPixmap pixmap(const QString& fullName, const QColor& color, int radius, qreal dpr)
{
    const int side = radius * 2;
    // Radius 20 at a ratio of 2 gives 80 device pixels, still painted in 40 units.
    QPixmap out(QSize(side, side) * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    paint(&painter, QRectF(0, 0, side, side), color, fullName);
    return out;
}

}  // namespace CariBadge
