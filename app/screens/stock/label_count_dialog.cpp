/*
 * Takes a label count in which check() refuses only what is too large and count() settles the rest
 * when the caller reads it.
 */
#include "screens/stock/label_count_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "utils/validators.h"

LabelCountDialog::LabelCountDialog(const QString& title, const QString& label, QWidget* parent)
    : FormDialog(parent)
{
    setObjectName(QStringLiteral("labelCountDialog"));
    QVBoxLayout* column = startForm(title, "labelCountTitle");
    column->setContentsMargins(24, 24, 24, 20);
    column->setSpacing(12);
    m_count = addLine(label, "labelCountField", QStringLiteral("1"));
    m_count->setInputMethodHints(Qt::ImhDigitsOnly);
    m_error = addMessage("labelCountError", nullptr, MessageLook::Body);
    connect(m_count, &QLineEdit::textEdited, m_error, &QLabel::hide);
    addAnswers("labelCountPrint", QStringLiteral("Yazdır"));
    m_count->setFocus();
    m_count->selectAll();
}

int LabelCountDialog::count() const
{
    // The range reaches below 0 so that -5 stays a number that prints nothing instead of falling
    // back to 1.
    return int(
        Validators::readWholeNumber(m_count->text(), -kMostLabels, kMostLabels).value.value_or(1));
}

void LabelCountDialog::check()
{
    const Validators::WholeReading count =
        Validators::readWholeNumber(m_count->text(), 1, kMostLabels);
    // 1500 is refused here; 0 passes and is left to count().
    refuseIf(count.aboveRange, m_count, m_error, count.message.value_or(QString()));
}
