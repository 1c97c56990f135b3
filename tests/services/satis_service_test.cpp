/*
 * Checks the two calculations a sale rests on: whether it may be made, and what it comes to.
 * SatisService::validate goes through its rules in a fixed order and gives back the first message
 * that applies, or no value when the sale may go ahead. SatisService::computeTotal adds up the
 * lines in whole kuruş. Both get everything they need as arguments, so these tests set up no
 * database, and the expected messages are compared word for word.
 */
#include <gtest/gtest.h>

#include "services/satis_service.h"

namespace {

// One call of validate with its answer. Several cases break more than one rule on purpose, because
// the order of the rules is what they test.
struct ValidateCase {
    const char* name;
    // Needed for a cash sale (nakit) alone; an empty value is accepted for a sale on account.
    std::optional<qint64> cashBookId;
    // Needed for a sale on account (veresiye) alone; a cash sale passes without a customer.
    std::optional<qint64> customerId;
    QList<SatisKalemi> lines;
    SatisOdemeTuru odemeTuru;
    // No value means that validate has no objection, which differs from an empty message.
    std::optional<QString> expected;
};

class SatisValidateTest : public testing::TestWithParam<ValidateCase> {};

TEST_P(SatisValidateTest, GivesTheFirstMessageThatApplies)
{
    const ValidateCase& c = GetParam();
    EXPECT_EQ(SatisService::validate(c.cashBookId, c.customerId, c.lines, c.odemeTuru), c.expected);
}

// A line that passes each rule, for cases whose fault lies elsewhere. The second argument is the
// quantity and the third the price, so it comes to 20.
const SatisKalemi kGood(1, 2, 10);

INSTANTIATE_TEST_SUITE_P(Cases, SatisValidateTest,
                         testing::Values(
                             // An empty cart is refused before the missing book.
                             ValidateCase{"EmptyCart",
                                          std::nullopt,
                                          std::nullopt,
                                          {},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Sepet boş — en az bir ürün ekleyin.")},
                             ValidateCase{"FirstLineQuantityBeforeSecondLinePrice",
                                          1,
                                          std::nullopt,
                                          {SatisKalemi(1, 0, 10), SatisKalemi(2, 1, -5)},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Miktar sıfırdan büyük olmalı.")},
                             ValidateCase{"NegativeQuantity",
                                          1,
                                          std::nullopt,
                                          {kGood, SatisKalemi(2, -1, 3)},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Miktar sıfırdan büyük olmalı.")},
                             ValidateCase{"ValidQuantityNegativePrice",
                                          1,
                                          std::nullopt,
                                          {SatisKalemi(1, 3, -0.01), SatisKalemi(2, 0, 10)},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Birim fiyat negatif olamaz.")},
                             // A line checks its price only after all earlier lines passed.
                             ValidateCase{"BadLineBeforeMissingBook",
                                          std::nullopt,
                                          std::nullopt,
                                          {SatisKalemi(1, 1, -1)},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Birim fiyat negatif olamaz.")},
                             ValidateCase{"CashWithoutBook",
                                          std::nullopt,
                                          7,
                                          {kGood},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Nakit tahsilat için bir kasa seçin.")},
                             ValidateCase{"OnAccountWithoutCustomer",
                                          1,
                                          std::nullopt,
                                          {kGood},
                                          SatisOdemeTuru::veresiye,
                                          QStringLiteral("Veresiye satış için bir müşteri seçin.")},
                             // Beyond what a kuruş-exact amount holds: a quantity, a
                             // line, or the sum of lines that each fit.
                             ValidateCase{"QuantityBeyondKurus",
                                          1,
                                          std::nullopt,
                                          {SatisKalemi(1, 1e20, 0)},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Satış tutarı çok büyük.")},
                             ValidateCase{"LineBeyondKurus",
                                          1,
                                          std::nullopt,
                                          {SatisKalemi(1, 1e11, 1e12)},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Satış tutarı çok büyük.")},
                             ValidateCase{"TotalBeyondKurus",
                                          1,
                                          std::nullopt,
                                          {SatisKalemi(1, 1, 9e12), SatisKalemi(2, 1, 9e12)},
                                          SatisOdemeTuru::nakit,
                                          QStringLiteral("Satış tutarı çok büyük.")},
                             ValidateCase{"ZeroPriceIsAllowed",
                                          1,
                                          std::nullopt,
                                          {SatisKalemi(1, 1, 0)},
                                          SatisOdemeTuru::nakit,
                                          std::nullopt},
                             // Each payment needs only its own choice.
                             ValidateCase{"OnAccountNeedsNoBook",
                                          std::nullopt,
                                          7,
                                          {kGood},
                                          SatisOdemeTuru::veresiye,
                                          std::nullopt}),
                         [](const testing::TestParamInfo<ValidateCase>& info) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the list and hold letters, digits or underscores only.
                             return info.param.name;
                         });

// Each line is rounded to whole kuruş once (halves away from zero) and the total is the sum
// of the rounded lines, so the cart, the stored sale and its cash entry say the same.
TEST(SatisServiceTest, TotalIsTheSumOfTheLinesInWholeKurus)
{
    struct Case {
        QList<SatisKalemi> lines;
        double total;
    };
    // An empty cart comes to 0. In the second case 1.125 x 10 is 11.25 and 3 x 0.333 is 0.999,
    // which rounds to 1.00, together 12.25; unrounded lines would give 12.249. In the last case
    // 1.5 x 10.17 is 15.255, a half that must go up to 15.26 even if the binary product falls a
    // hair below it.
    const Case cases[] = {
        {{}, 0.0},
        {{SatisKalemi(1, 1.125, 10), SatisKalemi(2, 3, 0.333)}, 12.25},
        // 0,005 each: every line rounds up, where a rounded sum would say 0,02.
        {{SatisKalemi(1, 1, 0.005), SatisKalemi(2, 1, 0.005), SatisKalemi(3, 1, 0.005)}, 0.03},
        {{SatisKalemi(1, 1.5, 10.17)}, 15.26},
    };
    for (const Case& c : cases) {
        // The totals differ from case to case, so the total alone tells which case failed.
        SCOPED_TRACE(c.total);
        // The comparison allows for the last binary digits of a double, which is far less than one
        // kuruş, so a line rounded the wrong way still fails.
        EXPECT_DOUBLE_EQ(SatisService::computeTotal(c.lines), c.total);
    }
}

}  // namespace
