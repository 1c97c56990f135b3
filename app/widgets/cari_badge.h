#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// A current account's round badge: the person's initials, white on the person's colour.
namespace CariBadge {

void paint(QPainter* painter, const QRectF& circle, const QColor& color, const QString& fullName);
QPixmap pixmap(const QString& fullName, const QColor& color, int radius, qreal dpr = 1.0);

}  // namespace CariBadge
