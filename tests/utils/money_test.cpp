/*
 * Checks money arithmetic kept in whole kuruş as qint64 while prices and quantities arrive as
 * doubles. Tables pin down single lines and single amounts, then totals, conversion to lira and
 * back, and comparison follow. Two sweeps with fixed seeds repeat the same numbers on every run:
 * one sends random kuruş through lira and back, the other compares typed lines with exact decimal
 * arithmetic. Results too large for the type are held at its end instead of wrapping round.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "support/typed_decimal.h"
#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Where results that are too large stop. A line that is too negative stops at -kHeld.
constexpr qint64 kHeld = std::numeric_limits<qint64>::max();

struct LineCase {
    const char* name;
    double quantity;
    double unitPrice;
    qint64 kurus;
};

class MoneyLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(MoneyLineTest, ExactProductRoundedOnceHalvesAwayFromZero)
{
    EXPECT_EQ(Money::lineKurus(GetParam().quantity, GetParam().unitPrice), GetParam().kurus);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, MoneyLineTest, ::testing::Values(
    // 1.5 × 10.17 is 15.255 exactly; the double product lies just below it.
    LineCase{"halfKurusUp", 1.5, 10.17, 1526},
    LineCase{"negativeHalfAway", -1.5, 10.17, -1526},
    LineCase{"bothNegative", -1.5, -10.17, 1526},
    LineCase{"wholeLine", 3, 2.5, 750},
    LineCase{"threeDecimalQuantity", 2.125, 4, 850},
    LineCase{"belowHalf", 0.333, 0.015, 0},
    LineCase{"exactHalfOfAKurus", 0.5, 0.01, 1},
    LineCase{"unitPriceWithFourDecimals", 7, 1.2345, 864},
    LineCase{"large", 12345678.9, 123.456, 152414813428},
    LineCase{"tiny", 1e-300, 1e-300, 0},
    LineCase{"heldAtTheEnd", 1e300, 1e300, kHeld},
    LineCase{"heldAtTheNegativeEnd", -1e300, 1e300, -kHeld},
    LineCase{"zero", 0, 10.17, 0},
    LineCase{"notANumber", kNaN, 2, 0},
    LineCase{"infinite", 2, kInfinity, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct AmountCase {
    double lira;
    qint64 kurus;
};

class MoneyAmountTest : public ::testing::TestWithParam<AmountCase> {};

// The double nearest to 1.005 lies slightly below it, so rounding its binary value would give 100.
// Its shortest decimal text is "1.005", exactly 100.5 kuruş, which rounds to 101.
TEST_P(MoneyAmountTest, RoundsTheShortestDecimalText)
{
    EXPECT_EQ(Money::kurus(GetParam().lira), GetParam().kurus);
}

INSTANTIATE_TEST_SUITE_P(Amounts, MoneyAmountTest,
                         ::testing::Values(AmountCase{1.005, 101}, AmountCase{2.675, 268},
                                           AmountCase{-2.675, -268}, AmountCase{0.1 + 0.2, 30},
                                           AmountCase{99.995, 10000}, AmountCase{0.0049, 0},
                                           AmountCase{15.26, 1526}, AmountCase{1500, 150000},
                                           AmountCase{1e13, 1'000'000'000'000'000}));

TEST(Money, TotalIsTheSumOfRoundedLines)
{
    // Unrounded, two such lines make 30.51; rounded line by line they make 30.52.
    EXPECT_EQ(Money::totalKurus({{1.5, 10.17}, {1.5, 10.17}}), 3052);
    EXPECT_EQ(Money::totalKurus({}), 0);
    // Each line is already held at the end, and their sum must stay there too and not overflow.
    EXPECT_EQ(Money::totalKurus({{1e300, 1e300}, {1e300, 1e300}}), kHeld);
    EXPECT_EQ(Money::add(kHeld, 1), kHeld);
    // A sum goes one step lower than a line does: the smallest qint64 is -kHeld - 1, and -kHeld -
    // 5 would lie beyond it.
    EXPECT_EQ(Money::add(-kHeld, -5), std::numeric_limits<qint64>::min());
}

TEST(Money, LiraColumnsHoldEveryKurusExactly)
{
    EXPECT_EQ(Money::lira(1526), 15.26);
    EXPECT_TRUE(Money::fits(Money::kLargestKurus));
    EXPECT_FALSE(Money::fits(Money::kLargestKurus + 1));
    // The line is held at kHeld, which is above the largest amount a column takes, so an
    // overflowed line is refused here.
    EXPECT_FALSE(Money::fits(Money::lineKurus(1e300, 2)));
    std::mt19937_64 random(5);
    std::uniform_int_distribution<qint64> any(-Money::kLargestKurus, Money::kLargestKurus);
    for (int i = 0; i < 500'000; ++i) {
        const qint64 kurus = any(random);
        // Fatal, so that a break stops the loop at the first amount and does not report half a
        // million of them.
        ASSERT_EQ(Money::kurus(Money::lira(kurus)), kurus);
    }
}

// Lines as a user types them, read through the shared amount reader: the helper gives the
// exact product rounded once, where the double product rounds a kuruş off now and then.
TEST(Money, SweepOfTypedLinesMatchesExactArithmetic)
{
    std::mt19937_64 random(8'000'000);
    std::uniform_int_distribution<int> quantityDecimals(0, 3);
    std::uniform_int_distribution<int> priceDecimals(0, 4);
    std::uniform_int_distribution<qint64> quantityDigits(1, 99'999);
    std::uniform_int_distribution<qint64> priceDigits(1, 9'999'999);
    int naiveOff = 0;
    for (int i = 0; i < 300'000; ++i) {
        const TypedDecimal quantity{quantityDigits(random), quantityDecimals(random)};
        const TypedDecimal price{priceDigits(random), priceDecimals(random)};
        // A text the reader refuses becomes -1, below anything the generators make, since their
        // digits start at 1.
        const double q = TurkishFormat::parseAmount(quantity.text()).value_or(-1);
        const double p = TurkishFormat::parseAmount(price.text()).value_or(-1);
        const qint64 expected = exactKurus(quantity, price);
        ASSERT_EQ(Money::lineKurus(q, p), expected)
            << quantity.text().toStdString() << " × " << price.text().toStdString();
        // Counts the lines where plain double arithmetic disagrees with the exact result; the
        // check after the loop needs at least one.
        if (qint64(std::round(q * p * 100)) != expected) {
            ++naiveOff;
        }
    }
    // The sweep does reach the lines where rounding the double product goes wrong.
    EXPECT_GT(naiveOff, 0);
}

}  // namespace

TEST(Money, AmountsCompareInWholeKurus)
{
    // Both read "₺300,30", one summed from 100,10 and 200,20.
    const double a = 100.1 + 200.2;
    const double b = 300.3;
    // If the two doubles were equal, the comparison below would prove nothing.
    ASSERT_NE(a, b);
    EXPECT_EQ(Money::compare(a, b), std::strong_ordering::equal);
    EXPECT_EQ(Money::compare(300.30, 300.31), std::strong_ordering::less);
    // -1.005 is -100.5 kuruş and rounds away from zero to -101, the same as -1.01.
    EXPECT_EQ(Money::compare(-1.005, -1.01), std::strong_ordering::equal);
}
