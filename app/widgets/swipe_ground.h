#pragma once

#include <QtGlobal>

class QPainter;
class QRect;
class QRectF;

// The red ground a card being swiped away is drawn moved over: `card`'s rounded box with the
// "delete" icon in `icon`, each card its own corners and icon place.
void paintSwipeGround(QPainter* painter, const QRectF& card, const QRect& icon, qreal radius = 12);
