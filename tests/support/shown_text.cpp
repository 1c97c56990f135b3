#include "support/shown_text.h"

#include <QAccessible>
#include <QLabel>

QString shownText(QLabel* label)
{
    QAccessibleInterface* shown = label ? QAccessible::queryAccessibleInterface(label) : nullptr;
    return shown ? shown->text(QAccessible::Name) : QString();
}
