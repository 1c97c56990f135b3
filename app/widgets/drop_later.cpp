/*
 * Hides a widget and cuts it from its parent, which leaves its release to the deferred delete
 * alone.
 */
#include "widgets/drop_later.h"

#include <QWidget>

void dropLater(QWidget* widget)
{
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}
