/*
 * Builds the hidden digit inputs a PIN is typed in and checks a new PIN against its repetition.
 */
#include "widgets/pin_fields.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace PinFields {

QLineEdit* field(const QString& name, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    // hideDigits() sets no length, so the limit is put on here.
    field->setMaxLength(kLength);
    hideDigits(field);
    return field;
}

void hideDigits(QLineEdit* field)
{
    field->setEchoMode(QLineEdit::Password);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    // The `*` accepts an empty text too; the field owns the validator.
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
}

QString newPinProblem(const QString& pin, const QString& again)
{
    // Length comes first: "123" typed twice gets this message although both match.
    if (pin.size() != kLength) {
        return QStringLiteral("PIN 4 haneli olmalı");
    }
    if (again != pin) {
        return QStringLiteral("PIN'ler eşleşmiyor");
    }
    return {};
}

}  // namespace PinFields
