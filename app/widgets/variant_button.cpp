#include "widgets/variant_button.h"

#include <QPushButton>

QPushButton* variantButton(const QString& name, const QString& variant, QWidget* parent,
                           const QString& text, const QIcon& icon)
{
    auto* button = new QPushButton(icon, text, parent);
    button->setObjectName(name);
    button->setProperty("variant", variant);
    return button;
}
