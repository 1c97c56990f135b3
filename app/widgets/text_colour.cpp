/*
 * Writes a sheet without a selector, so the widget's children take the colour and size too.
 */
#include "widgets/text_colour.h"

#include <QColor>
#include <QWidget>

void setTextColour(QWidget* widget, const QColor& colour, int pixelSize)
{
    QString sheet = QStringLiteral("color: %1;").arg(colour.name());
    if (pixelSize > 0) {
        sheet += QStringLiteral(" font-size: %1px;").arg(pixelSize);
    }
    widget->setStyleSheet(sheet);
}
