#include <gtest/gtest.h>

#include "utils/turkish_format.h"

TEST(TurkishFormat, ParseAmount)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1.500", 1500},
        {"1.500.000", 1500000},
        {"1.250,50", 1250.5},
        {"-1.500,00", -1500},
        {"12,5", 12.5},
        {"12.5", 12.5},
        {"0.500", 0.5},
        {"1.2345", 1.2345},
        {"  42  ", 42},
        {"0", 0},
        {",5", 0.5},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1,234.56", std::nullopt},
        {"12a", std::nullopt},
        {"1.2.3", std::nullopt},
        {"1.50.000", std::nullopt},
        {"-", std::nullopt},
        {"1,", std::nullopt},
        {"12,5,3", std::nullopt},
        {"NaN", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishFormat::parseAmount(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

TEST(TurkishFormat, MoneyAndLogAmounts)
{
    EXPECT_EQ(TurkishFormat::formatMoney(1234.5), QStringLiteral("₺1.234,50"));
    EXPECT_EQ(TurkishFormat::formatMoney(-1234.5), QStringLiteral("-₺1.234,50"));
    EXPECT_EQ(TurkishFormat::formatMoney(0), QStringLiteral("₺0,00"));
    EXPECT_EQ(TurkishFormat::formatMoney(-0.001), QStringLiteral("₺0,00"));
    EXPECT_EQ(TurkishFormat::formatMoney(1000000), QStringLiteral("₺1.000.000,00"));
    EXPECT_EQ(TurkishFormat::formatLogAmount(250), QStringLiteral("250.00 ₺"));
    EXPECT_EQ(TurkishFormat::formatLogAmount(1234.567), QStringLiteral("1234.57 ₺"));
}

TEST(TurkishFormat, Dates)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 7));
    EXPECT_EQ(TurkishFormat::formatDate(t), QStringLiteral("05.03.2024"));
    EXPECT_EQ(TurkishFormat::formatTime(t), QStringLiteral("09:07"));
    EXPECT_EQ(TurkishFormat::formatLongDate(t), QStringLiteral("5 Mart 2024"));
    EXPECT_EQ(TurkishFormat::formatShortDate(t.date()), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(TurkishFormat::formatShortDate(QDate(2024, 8, 1)), QStringLiteral("01 Ağu 2024"));
}
