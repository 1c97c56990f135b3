/*
 * Builds a one-field form for a money amount and, on each check, keeps either the accepted amount
 * or nothing for the caller to read through `amount()`.
 */
#include "screens/servis/teklif_dialog.h"

#include <QLabel>
#include <QVBoxLayout>

#include "widgets/hint_label.h"
#include "widgets/money_field.h"

TeklifDialog::TeklifDialog(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("teklifDialog"));
    QVBoxLayout* column =
        startForm(QStringLiteral("Ön Teklif Gönder"), "dialogTitle", Look::Medium);
    auto* note = wrappedLabel(QStringLiteral("Müşteriye bildirdiğiniz tahmini tutarı girin — "
                                             "onaylayana kadar teknisyene atama yapılamaz."),
                              this);
    column->addWidget(note);
    m_field = addMoney(QStringLiteral("Teklif tutarı"), "teklifAmount");
    m_field->setMessageLabel(
        addMessageFor(m_field, "teklifAmountError", nullptr, MessageLook::Wrapped));
    m_field->setFocus();
    addAnswers("teklifSend", QStringLiteral("Gönder"));
}

void TeklifDialog::check()
{
    // Assigned on both outcomes, so an amount accepted by an earlier check does not survive a
    // later rejected one.
    m_amount = checkMoney(m_field) ? std::optional(m_field->amount()) : std::nullopt;
}
