/*
 * Installs a vertical layout on the dialog and adds the title label first, so whatever the caller
 * adds lands below it.
 */
#include "widgets/dialog_column.h"

#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"

QVBoxLayout* dialogColumn(QWidget* dialog, const QString& title, int spacing)
{
    auto* column = new QVBoxLayout(dialog);
    column->setSpacing(spacing);
    auto* heading = new QLabel(title, dialog);
    heading->setFont(AppTheme::current().titleLarge());
    column->addWidget(heading);
    return column;
}
