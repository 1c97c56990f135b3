/*
 * Draws two single lines of text into the same box, one aligned to its top and one to its bottom.
 * Nothing here keeps them apart, so the box must be tall enough for both, and the painter is left
 * with the subtitle's font and pen.
 */
#include "screens/satis/card_text.h"

#include <QFontMetrics>
#include <QPainter>

#include "theme/app_theme.h"

namespace CardText {

void draw(QPainter& painter, const QRect& box, const QString& title, const QFont& titleFont,
          const QString& subtitle)
{
    const AppThemeData& theme = AppTheme::current();
    painter.setFont(titleFont);
    painter.setPen(theme.scheme.onSurface);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop,
                     QFontMetrics(titleFont).elidedText(title, Qt::ElideRight, box.width()));
    const QFont subtitleFont = theme.font(12);
    painter.setFont(subtitleFont);
    painter.setPen(theme.scheme.onSurfaceVariant);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignBottom,
                     QFontMetrics(subtitleFont).elidedText(subtitle, Qt::ElideRight, box.width()));
}

}  // namespace CardText
