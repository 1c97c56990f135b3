#include "screens/cari/cari_form_parts.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "theme/app_theme.h"

QVBoxLayout* sheetColumn(QDialog* sheet)
{
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setModal(true);
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(16, 8, 16, 16);
    auto* handle = new QFrame(sheet);
    handle->setFixedSize(36, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(AppTheme::current().scheme.outlineVariant.name()));
    column->addWidget(handle, 0, Qt::AlignHCenter);
    return column;
}

QLabel* addDialogHeading(QVBoxLayout* column, QDialog* dialog)
{
    auto* heading = new QLabel(dialog->windowTitle(), dialog);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(AppThemeData::scaled(font, 1.25));
    column->addWidget(heading);
    return heading;
}
