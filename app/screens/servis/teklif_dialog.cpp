#include "screens/servis/teklif_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/servis/servis_style.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "utils/validators.h"

TeklifDialog::TeklifDialog(QWidget* parent) : CutCornerDialog(parent)
{
    setObjectName(QStringLiteral("teklifDialog"));
    QVBoxLayout* column = ServisStyle::dialogColumn(this, QStringLiteral("Ön Teklif Gönder"));
    auto* note = new QLabel(QStringLiteral("Müşteriye bildirdiğiniz tahmini tutarı girin — "
                                           "onaylayana kadar teknisyene atama yapılamaz."),
                            this);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addWidget(new QLabel(QStringLiteral("Teklif tutarı"), this));
    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("teklifAmount"));
    m_field->setPlaceholderText(QStringLiteral("₺ "));
    m_field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_field);
    m_error = ServisStyle::fieldError(m_field, QStringLiteral("teklifAmountError"), column);
    m_field->setFocus();
    addAnswerRow(column, QStringLiteral("Gönder"), "teklifSend");
}

void TeklifDialog::accept()
{
    if (ServisStyle::showFieldError(m_error, Validators::validatePositiveAmount(m_field->text()))) {
        return;
    }
    m_amount = TurkishFormat::parseAmount(m_field->text());
    CutCornerDialog::accept();
}
