/*
 * Asks a widget's accessibility interface for one kind of text, the name or the accelerator; a
 * null widget, or one without such an interface, reads as an empty string.
 */
#include "support/shown_text.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>

namespace {

QString readOut(QWidget* widget, QAccessible::Text part)
{
    QAccessibleInterface* shown = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return shown ? shown->text(part) : QString();
}

}  // namespace

QString shownText(QLabel* label)
{
    return readOut(label, QAccessible::Name);
}

QString shownText(QAbstractButton* button)
{
    return readOut(button, QAccessible::Name);
}

QString altKeyOf(QAbstractButton* button)
{
    return readOut(button, QAccessible::Accelerator);
}
