/*
 * Checks what was typed into a form field and answers with nothing or a Turkish message. The IBAN,
 * e-mail and phone checks pass a blank field and then test the text's form. Money runs through
 * readAmount, which parses the text, converts it to kuruş and asks amountAllowed; the two amount
 * validators keep only its message. Counts run through readNumber, which tests the range, and
 * readWholeNumber adds a digits-only test on top of it.
 */
#include "utils/validators.h"

#include <QRegularExpression>

#include "utils/money.h"
#include "utils/turkish_format.h"

namespace Validators {

namespace {

// QChar::isDigit would also accept the digits of other scripts; the IBAN and phone checks count
// only 0 to 9.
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
    // QString::toUpper ignores the locale, so "tr" becomes "TR" under a Turkish one too.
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
    // The length is tested with the prefix, so a ten-digit number that happens to begin with 90
    // stays whole. "+90 532 123 45 67" has 12 digits and "0532 123 45 67" has 11; both end as
    // 5321234567.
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

AmountReading readAmount(const QString& text, const AmountRule& rule)
{
    if (blank(text)) {
        return rule.optional ? AmountReading{} : AmountReading{std::nullopt, rule.message};
    }
    const std::optional<double> typed = TurkishFormat::parseAmount(text);
    if (!typed) {
        return {std::nullopt, rule.message};
    }
    const qint64 kurus = Money::kurus(*typed);
    // The sign is judged on the converted kuruş, the very value that is returned, not on the typed
    // number.
    if (!amountAllowed(kurus, rule.sign)) {
        return {std::nullopt, rule.message};
    }
    return {kurus, std::nullopt};
}

bool amountAllowed(qint64 kurus, AmountSign sign)
{
    const bool signAllowed = sign == AmountSign::Any ||
                             (sign == AmountSign::NotNegative && kurus >= 0) ||
                             (sign == AmountSign::Positive && kurus > 0);
    return signAllowed && Money::fits(kurus);
}

std::optional<QString> validatePositiveAmount(const QString& text, const QString& message)
{
    return readAmount(text, {AmountSign::Positive, false, message}).message;
}

std::optional<QString> validateOptionalAmount(const QString& text, const QString& message)
{
    return readAmount(text, {AmountSign::Any, true, message}).message;
}

NumberReading readNumber(const QString& text, qint64 least, qint64 most)
{
    const std::optional<double> typed = TurkishFormat::parseAmount(text);
    // Compared as a double: a typed 10^20 is refused before it could overflow anything.
    if (typed && *typed >= double(least) && *typed <= double(most)) {
        return {typed, std::nullopt};
    }
    // The last value is aboveRange: for 1 to 100, typing 150 sets it, while 0 or a text that is no
    // number leaves it false.
    return {std::nullopt,
            QStringLiteral("En az %1, en fazla %2 girilebilir")
                .arg(TurkishFormat::formatCount(least), TurkishFormat::formatCount(most)),
            typed && *typed > double(most)};
}

WholeReading readWholeNumber(const QString& text, qint64 least, qint64 most)
{
    // Digits only: in a count "1.000" could as well mean one.
    static const QRegularExpression digits(QStringLiteral("^-?\\d+$"));
    const NumberReading number = readNumber(text, least, most);
    const bool whole = digits.match(text.trimmed()).hasMatch();
    if (whole && number.value) {
        return {qint64(*number.value), std::nullopt};
    }
    // A fraction inside the range, such as "12,5" for 0 to 100, leaves number without a message,
    // so the range message is fetched by reading an empty text.
    return {std::nullopt, readNumber(QString(), least, most).message, whole && number.aboveRange};
}

}  // namespace Validators
