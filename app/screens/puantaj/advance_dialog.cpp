/*
 * Collects an advance's amount and note on a FormDialog: the constructor builds the fields,
 * check() puts the amount through the form's money check, and amount() and note() read the fields
 * directly.
 */
#include "screens/puantaj/advance_dialog.h"

#include <QVBoxLayout>

#include "widgets/money_field.h"

AdvanceDialog::AdvanceDialog(QWidget* parent) : FormDialog(parent)
{
    setObjectName(QStringLiteral("advanceDialog"));
    QVBoxLayout* column = startForm(QStringLiteral("Avans ekle"), "dialogTitle", Look::Compact);
    column->setContentsMargins(24, 20, 24, 16);

    m_amountField = addMoney(QStringLiteral("Tutar (₺)"), "advanceAmount");
    m_amountField->setMessageLabel(addMessage("advanceAmountError", column, MessageLook::Wrapped));
    m_noteField = addLine(QStringLiteral("Not (opsiyonel)"), "advanceNote");

    addAnswers("addButton", QStringLiteral("Ekle"));
    m_amountField->setFocus();
}

double AdvanceDialog::amount() const
{
    return m_amountField->amount();
}

QString AdvanceDialog::note() const
{
    // A note of spaces alone becomes empty, so the advance's card shows just its date.
    return m_noteField->text().trimmed();
}

void AdvanceDialog::check()
{
    checkMoney(m_amountField);
}
