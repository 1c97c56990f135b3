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

// An amount that must be above 0: empty, no number (TurkishFormat::parseAmount), 0 and
// negative amounts get the message.
std::optional<QString> validatePositiveAmount(
    const QString& text, const QString& message = QStringLiteral("Geçerli bir tutar girin"));

// An optional amount: empty is accepted (the field keeps its own meaning for empty, usually
// 0); a non-empty text that is no number gets the message instead of a silent 0.
std::optional<QString> validateOptionalAmount(
    const QString& text, const QString& message = QStringLiteral("Geçerli bir tutar girin"));

}  // namespace Validators
