/*
 * Checks that a quote's total is summed in whole kuruş with each line rounded first, and that
 * quantities print as rounded whole numbers with dots between thousands.
 */
#include <gtest/gtest.h>

#include "services/teklif_amounts.h"

namespace {

TEST(TeklifAmountsTest, TheTotalSumsLinesRoundedToKurus)
{
    // The lines come to 25000, 10 and 1526 kuruş; the last is 1.5 * 10.17 = 15.255, whose half
    // kuruş rounds up.
    const QList<TeklifKalemi> lines{
        TeklifKalemi(1, 0, QStringLiteral("Sıva"), QStringLiteral("m²"), 2.5, 100),
        TeklifKalemi(1, 1, QStringLiteral("Boya"), QStringLiteral("adet"), 1, 0.1),
        TeklifKalemi(1, 2, QStringLiteral("Derz"), QStringLiteral("m"), 1.5, 10.17)};
    EXPECT_EQ(lines.at(2).amountKurus(), 1526);
    EXPECT_EQ(TeklifAmounts::toplamKurus(lines), 25010 + 1526);
    EXPECT_EQ(TeklifAmounts::toplamKurus({}), 0);
    const QList<TeklifKalemi> tenths(3, TeklifKalemi(1, 0, {}, {}, 1, 0.1));
    EXPECT_EQ(TeklifAmounts::toplamKurus(tenths), 30);
}

TEST(TeklifAmountsTest, QuantitiesShowWithoutDecimals)
{
    EXPECT_EQ(TeklifAmounts::wholeQuantity(2.5), QStringLiteral("3"));
    EXPECT_EQ(TeklifAmounts::wholeQuantity(2.4), QStringLiteral("2"));
    EXPECT_EQ(TeklifAmounts::wholeQuantity(1125), QStringLiteral("1.125"));
}

}  // namespace
