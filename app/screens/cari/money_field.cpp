/*
 * Adds a label, a line edit and a hidden message to the caller's column and parses the typed text
 * on request. value() shows no message itself; the caller calls refuse() when it turns the amount
 * down.
 */
#include "screens/cari/money_field.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/cari/cari_colors.h"
#include "utils/turkish_format.h"

MoneyField::MoneyField(QVBoxLayout* column, QWidget* owner, const QString& label,
                       const QString& name, const QString& text)
{
    column->addWidget(new QLabel(label, owner));
    m_edit = new QLineEdit(text, owner);
    m_edit->setObjectName(name);
    m_edit->setPlaceholderText(QStringLiteral("₺ "));
    m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(m_edit);
    m_message = new QLabel(owner);
    m_message->setObjectName(name + QStringLiteral("Error"));
    QPalette palette = m_message->palette();
    palette.setColor(QPalette::WindowText, CariColors::kOverdue);
    m_message->setPalette(palette);
    m_message->hide();
    column->addWidget(m_message);
    // `textEdited` reports the user's typing only, so a setText() from code leaves a shown message
    // standing.
    QObject::connect(m_edit, &QLineEdit::textEdited, m_message, &QLabel::hide);
}

std::optional<double> MoneyField::value() const
{
    return TurkishFormat::parseAmount(m_edit->text());
}

void MoneyField::refuse()
{
    m_message->setText(kMessage);
    m_message->show();
}
