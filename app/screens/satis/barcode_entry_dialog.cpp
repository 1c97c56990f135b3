/*
 * Builds a small modal dialog with one text field and reads its answer. ask() creates the dialog
 * on the stack, blocks in exec() until it is closed and takes the text out before the dialog is
 * destroyed on return.
 */
#include "screens/satis/barcode_entry_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

BarcodeEntryDialog::BarcodeEntryDialog(QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("barcodeEntryDialog"));
    setWindowTitle(QStringLiteral("Barkod Okut"));
    setMinimumWidth(360);
    const AppThemeData& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    auto* title = new QLabel(QStringLiteral("Barkod Okut"), this);
    title->setFont(theme.titleMedium());
    column->addWidget(title);
    auto* hint = new QLabel(
        QStringLiteral("Barkod okuyucuyu ürüne tutun ya da kodu yazıp Enter'a basın."), this);
    hint->setWordWrap(true);
    column->addWidget(hint);
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("barcodeField"));
    m_field->setPlaceholderText(QStringLiteral("Barkod"));
    m_field->addAction(
        MaterialIcons::icon(QStringLiteral("qr_code_scanner"), theme.scheme.onSurfaceVariant),
        QLineEdit::LeadingPosition);
    column->addWidget(m_field);
    addAnswerRow(column, QStringLiteral("Ekle"), "barcodeAccept");
    // The field has the focus from the start, so the keystrokes of a scanner land in it without a
    // click.
    m_field->setFocus();
}

std::optional<QString> BarcodeEntryDialog::ask(QWidget* parent)
{
    BarcodeEntryDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    // Blanks around the code are dropped, so " 123 " answers "123". A field of blanks alone
    // becomes empty and answers the same as a cancelled dialog.
    const QString code = dialog.m_field->text().trimmed();
    if (code.isEmpty()) {
        return std::nullopt;
    }
    return code;
}
