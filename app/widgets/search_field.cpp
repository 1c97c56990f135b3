/*
 * Builds a line edit whose search icon sits before the text, tinted from the theme that is current
 * when the field is made.
 */
#include "widgets/search_field.h"

#include <QLineEdit>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

QLineEdit* searchField(const QString& name, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->addAction(
        MaterialIcons::icon(QStringLiteral("search"), AppTheme::current().scheme.onSurfaceVariant),
        QLineEdit::LeadingPosition);
    return field;
}
