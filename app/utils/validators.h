#pragma once

#include <QString>

#include <optional>

// Field validators of the editors. Each returns the Turkish message to show under the field,
// or nothing when the input is acceptable; none of them throws.
namespace Validators {

// Optional field: empty or blank is accepted. Blanks are ignored and case does not matter;
// "TR" and 24 digits are required, the check digits are not verified.
std::optional<QString> validateIban(const QString& text);

// Optional field: empty or blank is accepted; the trimmed text needs one "@" with a dotted
// part after it and no white space.
std::optional<QString> validateEmail(const QString& text);

// Optional field: empty or blank is accepted; ten digits, with a leading "0" or "90" allowed.
std::optional<QString> validatePhone(const QString& text);

// How a typed amount may be signed: each field takes the sign its record allows.
enum class AmountSign { Positive, NotNegative, Any };

// What a money field accepts: its sign, whether it may stay empty, and its message.
struct AmountRule {
    AmountSign sign = AmountSign::Positive;
    bool optional = false;
    QString message = QStringLiteral("Geçerli bir tutar girin");
};

// Whether an amount in whole kuruş has a sign that `sign` allows and is one Money holds
// (Money::fits): readAmount's test of what was typed, and the office server's of a number a
// client sent for the same field.
bool amountAllowed(qint64 kurus, AmountSign sign);

// A typed amount in whole kuruş, or the rule's message. Refused: text that is no number
// (TurkishFormat::parseAmount), an amount Money cannot hold (Money::fits), a sign the rule does
// not allow, and an empty text unless the rule is optional. An empty optional text gives
// neither an amount nor a message.
struct AmountReading {
    std::optional<qint64> kurus;
    std::optional<QString> message;
};
AmountReading readAmount(const QString& text, const AmountRule& rule = {});

// readAmount's message for a positive amount that must be there.
std::optional<QString> validatePositiveAmount(
    const QString& text, const QString& message = QStringLiteral("Geçerli bir tutar girin"));

// readAmount's message for an optional amount of any sign: empty is accepted (the field keeps
// its own meaning for empty, usually 0); a non-empty text that is no number gets the message
// instead of a silent 0.
std::optional<QString> validateOptionalAmount(
    const QString& text, const QString& message = QStringLiteral("Geçerli bir tutar girin"));

// A number typed in a field (kilometres, a day count, a count): read the Turkish way, so
// "125.000" is 125000, and kept from `least` to `most` so that it never overflows what uses it.
// An empty text, no number, or a number outside the range gets "En az {least}, en fazla {most}
// girilebilir" (the bounds grouped the Turkish way).
struct NumberReading {
    std::optional<double> value;
    std::optional<QString> message;
    // A number above `most`: a field that takes other bad input as "nothing typed" still says
    // this one rather than let it pass.
    bool aboveRange = false;
};
NumberReading readNumber(const QString& text, qint64 least, qint64 most);

// The same for a whole number, digits only: a fraction or a grouped "1.000" gets the message too.
struct WholeReading {
    std::optional<qint64> value;
    std::optional<QString> message;
    bool aboveRange = false;
};
WholeReading readWholeNumber(const QString& text, qint64 least, qint64 most);

}  // namespace Validators
