#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// The text block of a sales card or row: the title at the top of `box` in `titleFont`, the
// subtitle at its bottom in the small secondary type, both cut with an ellipsis to fit.
namespace CardText {

void draw(QPainter& painter, const QRect& box, const QString& title, const QFont& titleFont,
          const QString& subtitle);

}  // namespace CardText
