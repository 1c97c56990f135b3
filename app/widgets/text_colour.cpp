#include "widgets/text_colour.h"

#include <QColor>
#include <QWidget>

void setTextColour(QWidget* widget, const QColor& colour)
{
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}
