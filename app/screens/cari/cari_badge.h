#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

// A current account's round badge: the first letter of the name in upper case ("?" for an
// empty name), white on the person's colour.
namespace CariBadge {

QString letter(const QString& fullName);
void paint(QPainter* painter, const QRectF& circle, const QColor& color, const QString& fullName);
QPixmap pixmap(const QString& fullName, const QColor& color, int radius, qreal dpr = 1.0);

}  // namespace CariBadge
