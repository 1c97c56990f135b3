#include "screens/servis/teklif_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/servis/servis_style.h"
#include "theme/app_theme.h"
#include "widgets/money_field.h"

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
    m_field = new MoneyField(QStringLiteral("teklifAmount"), {}, this);
    column->addWidget(m_field);
    m_error = ServisStyle::fieldError(m_field, QStringLiteral("teklifAmountError"), column);
    m_field->setMessageLabel(m_error);
    m_field->setFocus();
    addAnswerRow(column, QStringLiteral("Gönder"), "teklifSend");
}

void TeklifDialog::accept()
{
    if (!m_field->check()) {
        return;
    }
    m_amount = m_field->amount();
    CutCornerDialog::accept();
}
