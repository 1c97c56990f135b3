/*
 * Creates push buttons that carry an object name. variantButton() builds on namedButton(), so
 * naming and text treatment happen in one place.
 */
#include "widgets/variant_button.h"

#include <QPushButton>

#include "theme/plain_text_style.h"

QPushButton* variantButton(const QString& name, const QString& variant, QWidget* parent,
                           const QString& text, const QIcon& icon)
{
    QPushButton* button = namedButton(name, parent, text, icon);
    // Set before the button is first shown, so a style sheet matching on the property finds it
    // when the button is polished.
    button->setProperty("variant", variant);
    return button;
}

QPushButton* namedButton(const QString& name, QWidget* parent, const QString& text,
                         const QIcon& icon)
{
    auto* button = new QPushButton(icon, PlainTextStyle::buttonText(text), parent);
    button->setObjectName(name);
    return button;
}
