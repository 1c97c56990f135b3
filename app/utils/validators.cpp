#include "utils/validators.h"

#include <QRegularExpression>

#include "utils/turkish_format.h"

namespace Validators {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool blank(const QString& text)
{
    return text.trimmed().isEmpty();
}

}  // namespace

std::optional<QString> validateIban(const QString& text)
{
    if (blank(text)) {
        return std::nullopt;
    }
    QString iban = text;
    iban.remove(QLatin1Char(' '));
    iban = iban.toUpper();
    if (!iban.startsWith(QLatin1String("TR"))) {
        return QStringLiteral("IBAN \"TR\" ile başlamalı");
    }
    if (iban.size() != 26) {
        return QStringLiteral("IBAN 26 karakter olmalı (girilen: %1)").arg(iban.size());
    }
    for (int i = 2; i < iban.size(); ++i) {
        if (!isAsciiDigit(iban.at(i))) {
            return QStringLiteral("IBAN \"TR\"den sonra sadece rakam içermeli");
        }
    }
    return std::nullopt;
}

std::optional<QString> validateEmail(const QString& text)
{
    if (blank(text)) {
        return std::nullopt;
    }
    static const QRegularExpression pattern(QStringLiteral("^[^\\s@]+@[^\\s@]+\\.[^\\s@]+$"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    if (!pattern.match(text.trimmed()).hasMatch()) {
        return QStringLiteral("Geçerli bir e-posta adresi gir");
    }
    return std::nullopt;
}

std::optional<QString> validatePhone(const QString& text)
{
    if (blank(text)) {
        return std::nullopt;
    }
    QString digits;
    for (QChar c : text) {
        if (isAsciiDigit(c)) {
            digits.append(c);
        }
    }
    if (digits.size() == 12 && digits.startsWith(QLatin1String("90"))) {
        digits = digits.mid(2);
    } else if (digits.size() == 11 && digits.startsWith(QLatin1Char('0'))) {
        digits = digits.mid(1);
    }
    if (digits.size() != 10) {
        return QStringLiteral("Telefon numarası 10 haneli olmalı (ör. 5xx xxx xx xx)");
    }
    return std::nullopt;
}

std::optional<QString> validatePositiveAmount(const QString& text, const QString& message)
{
    const std::optional<double> amount = TurkishFormat::parseAmount(text);
    if (!amount || *amount <= 0) {
        return message;
    }
    return std::nullopt;
}

std::optional<QString> validateOptionalAmount(const QString& text, const QString& message)
{
    if (blank(text)) {
        return std::nullopt;
    }
    if (!TurkishFormat::parseAmount(text)) {
        return message;
    }
    return std::nullopt;
}

}  // namespace Validators
