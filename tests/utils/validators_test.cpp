/*
 * Checks the validators for typed input against tables that pair each text with its expected
 * outcome. The validate functions return a message when they refuse a text and nothing when they
 * accept it, while the read functions return the parsed number together with such a message.
 * Besides acceptance, the tests pin the exact wording, the rounding of amounts to whole kuruş and
 * the behaviour at the limits.
 */
#include <gtest/gtest.h>

#include <functional>

#include "utils/money.h"
#include "utils/validators.h"

namespace {

struct Case {
    const char* field;
    std::function<std::optional<QString>(const QString&)> validate;
    const char* input;
    const char* message;  // null: accepted
};

}  // namespace

TEST(Validators, AcceptOrNameTheProblem)
{
    const auto iban = &Validators::validateIban;
    const auto email = &Validators::validateEmail;
    const auto phone = &Validators::validatePhone;
    // Blanks are left out of the count: "TR33 0006 1005 1978 6457 8413 2" comes to 25.
    const char* ibanLength25 = "IBAN 26 karakter olmalı (girilen: 25)";
    // The prefix is judged before the length: the DE input has 22 characters, yet it gets this
    // message.
    const char* ibanPrefix = "IBAN \"TR\" ile başlamalı";
    // Hyphens are not stripped as blanks are, so "TR33-0006-1005-1978-6457-8" counts 26, passes
    // the length and fails here.
    const char* ibanDigits = "IBAN \"TR\"den sonra sadece rakam içermeli";
    const char* emailBad = "Geçerli bir e-posta adresi gir";
    // A leading 0 or +90 is dropped before counting, so "+90 532 111 22 33" leaves ten digits.
    // Other extra digits are not cut off: 15321112233 ends in an acceptable number and is still
    // refused.
    const char* phoneBad = "Telefon numarası 10 haneli olmalı (ör. 5xx xxx xx xx)";
    const Case cases[] = {
        {"iban", iban, "", nullptr},
        {"iban", iban, "    ", nullptr},
        {"iban", iban, "tr33 0006 1005 1978 6457 8413 26", nullptr},
        {"iban", iban, "TR330006100519786457841326", nullptr},
        {"iban", iban, "TR33 0006 1005 1978 6457 8413 2", ibanLength25},
        {"iban", iban, "DE89 3704 0044 0532 0130 00", ibanPrefix},
        {"iban", iban, " TR33000610051978645784132", ibanLength25},
        {"iban", iban, "TR3A0006100519786457841326", ibanDigits},
        {"iban", iban, "TR33-0006-1005-1978-6457-8", ibanDigits},
        {"email", email, "", nullptr},
        {"email", email, "  ", nullptr},
        {"email", email, "  ali@firma.com.tr  ", nullptr},
        {"email", email, "a.b@c.d", nullptr},
        {"email", email, "ali@firma", emailBad},
        {"email", email, "ali veli@firma.com", emailBad},
        {"email", email, "ali@@firma.com", emailBad},
        {"email", email, "@firma.com", emailBad},
        {"email", email, "ali@firma.", emailBad},
        {"phone", phone, "", nullptr},
        {"phone", phone, "   ", nullptr},
        {"phone", phone, "0532 111 22 33", nullptr},
        {"phone", phone, "+90 532 111 22 33", nullptr},
        {"phone", phone, "5321112233", nullptr},
        {"phone", phone, "(0212) 555-44-33", nullptr},
        {"phone", phone, "532 111 22 3", phoneBad},
        {"phone", phone, "445321112233", phoneBad},
        {"phone", phone, "15321112233", phoneBad},
    };
    for (const Case& c : cases) {
        const std::optional<QString> result = c.validate(QString::fromUtf8(c.input));
        // The branch keeps null away from fromUtf8, which would turn it into an empty string and
        // so demand an empty message instead of none.
        if (c.message) {
            EXPECT_EQ(result, QString::fromUtf8(c.message)) << c.field << " '" << c.input << "'";
        } else {
            EXPECT_EQ(result, std::nullopt) << c.field << " '" << c.input << "'";
        }
    }
}

TEST(Validators, AmountsReadTheTurkishWay)
{
    struct AmountCase {
        const char* input;
        bool positiveOk;
        bool optionalOk;
    };
    // A dot may group thousands or, as in "12.5", mark the decimals, but "1,234.56" with its dot
    // after the comma is refused. The optional check lets 0, -5 and blank text through and still
    // refuses "12a".
    const AmountCase cases[] = {
        {"1.250,50", true, true}, {"1500", true, true},  {"12.5", true, true},
        {"0", false, true},       {"-5", false, true},   {"", false, true},
        {"  ", false, true},      {"12a", false, false}, {"1,234.56", false, false},
        {"abc", false, false},
    };
    for (const AmountCase& c : cases) {
        const QString input = QString::fromUtf8(c.input);
        EXPECT_EQ(Validators::validatePositiveAmount(input).has_value(), !c.positiveOk) << c.input;
        EXPECT_EQ(Validators::validateOptionalAmount(input).has_value(), !c.optionalOk) << c.input;
    }
    EXPECT_EQ(Validators::validatePositiveAmount(QStringLiteral("x")),
              QStringLiteral("Geçerli bir tutar girin"));
    EXPECT_EQ(Validators::validatePositiveAmount(QStringLiteral("0"),
                                                 QStringLiteral("Geçerli bir miktar girin")),
              QStringLiteral("Geçerli bir miktar girin"));
}

TEST(Validators, TypedAmountsReadToWholeKurusUnderTheFieldsRule)
{
    using Validators::AmountSign;
    struct AmountCase {
        const char* input;
        AmountSign sign;
        bool optional;
        std::optional<qint64> kurus;  // none with the message, unless `empty`
        bool empty = false;           // accepted as no amount
    };
    // Rounding to whole kuruş comes before the sign rule: "0,005" becomes 1 and counts as
    // positive, "0,004" becomes 0 and does not, and "-0,004" passes NotNegative as 0. The dot in
    // "12.345" groups thousands, giving 1234500, while "12,345" is 1234.5 kuruş, rounded to 1235.
    // The largest amount is itself allowed; one kuruş more is refused.
    const AmountCase cases[] = {
        {"1.500", AmountSign::Positive, false, 150000},
        {"1.250,50", AmountSign::Positive, false, 125050},
        {"  12,5 ", AmountSign::Positive, false, 1250},
        {"12,345", AmountSign::Positive, false, 1235},
        {"12.345", AmountSign::Positive, false, 1234500},
        {"0,005", AmountSign::Positive, false, 1},
        {"0,004", AmountSign::Positive, false, std::nullopt},
        {"0", AmountSign::Positive, false, std::nullopt},
        {"0", AmountSign::NotNegative, false, 0},
        {"-5", AmountSign::Positive, false, std::nullopt},
        {"-5", AmountSign::NotNegative, false, std::nullopt},
        {"-5", AmountSign::Any, false, -500},
        {"-0,004", AmountSign::NotNegative, false, 0},
        {"10.000.000.000.000", AmountSign::Positive, false, Money::kLargestKurus},
        {"10.000.000.000.000,01", AmountSign::Positive, false, std::nullopt},
        {"99999999999999999999", AmountSign::Positive, false, std::nullopt},
        {"-99999999999999999999", AmountSign::Any, false, std::nullopt},
        {"abc", AmountSign::Any, true, std::nullopt},
        {"1,234.56", AmountSign::Any, true, std::nullopt},
        {"", AmountSign::Positive, false, std::nullopt},
        {"  ", AmountSign::Positive, true, std::nullopt, true},
        {"", AmountSign::Any, true, std::nullopt, true},
    };
    const QString message = QStringLiteral("Geçerli bir avans tutarı girin");
    for (const AmountCase& c : cases) {
        const Validators::AmountReading reading =
            Validators::readAmount(QString::fromUtf8(c.input), {c.sign, c.optional, message});
        EXPECT_EQ(reading.kurus, c.kurus) << c.input;
        // Asks whether kurus is present, not what it holds, so an expected 0 counts as accepted.
        const bool accepted = c.kurus || c.empty;
        EXPECT_EQ(reading.message, accepted ? std::nullopt : std::optional(message)) << c.input;
    }
    // The older checks read through the same rule: too large is no amount either.
    EXPECT_TRUE(Validators::validatePositiveAmount(QStringLiteral("99999999999999999999")));
    // 1e400 lies beyond the range of a double. EXPECT_TRUE on the optional asks for a message,
    // that is, a refusal.
    EXPECT_TRUE(Validators::validateOptionalAmount(QStringLiteral("1e400")));
}

TEST(Validators, WholeNumbersStayInTheirRangeAndNeverOverflow)
{
    struct WholeCase {
        const char* input;
        std::optional<qint64> value;
        bool aboveRange = false;
    };
    // Group dots are refused here, unlike in amounts, so "3.650" fails and "36.510" is not
    // reported as above range. 200000000000 does not fit 32 bits and the last input does not fit
    // 64, yet both must be reported as above range instead of wrapping round.
    const WholeCase cases[] = {
        {"1", 1},
        {" 30 ", 30},
        {"3650", 3650},
        {"3.650", std::nullopt},
        {"1.000", std::nullopt},
        {"3651", std::nullopt, true},
        {"36.510", std::nullopt},
        {"0", std::nullopt},
        {"-3", std::nullopt},
        {"2,5", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"200000000000", std::nullopt, true},
        {"99999999999999999999999", std::nullopt, true},
    };
    // The wording comes from readWholeNumber itself, which is given just the bounds and writes
    // 3650 with a group dot.
    const QString message = QStringLiteral("En az 1, en fazla 3.650 girilebilir");
    for (const WholeCase& c : cases) {
        // Both bounds are inclusive: 1 and 3650 are accepted, 0 and 3651 are not.
        const Validators::WholeReading reading =
            Validators::readWholeNumber(QString::fromUtf8(c.input), 1, 3650);
        EXPECT_EQ(reading.value, c.value) << c.input;
        EXPECT_EQ(reading.message, c.value ? std::nullopt : std::optional(message)) << c.input;
        EXPECT_EQ(reading.aboveRange, c.aboveRange) << c.input;
    }
}
