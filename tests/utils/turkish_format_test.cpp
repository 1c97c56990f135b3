/*
 * Checks the Turkish writing and reading of amounts, counts and dates: points between thousands, a
 * comma before decimals, and Turkish month names. Most tests walk a table of inputs and expected
 * texts, decoded from UTF-8 where they are plain literals. Field texts are also read back through
 * parseAmount and must give the identical double, both for a chosen list and for a large sweep
 * with a fixed seed. Moments are shown by their local day, while daysAgo takes its calendar from
 * the zone of the second argument.
 */
#include <cmath>
#include <limits>
#include <random>

#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "utils/turkish_format.h"

TEST(TurkishFormat, ParseAmount)
{
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A point is ambiguous and its digits decide. "1.500" has a full group of three and means
    // 1500, while "12.5" and "1.2345" do not and are decimals. "0.500" is 0.5, since no grouped
    // number starts with 0. A text that fits neither reading, such as "1.2.3" or "1.50.000", gives
    // no value, and so does a comma with nothing behind it.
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
    // Rounds to zero kuruş, and a zero must not keep its minus sign.
    EXPECT_EQ(TurkishFormat::formatMoney(-0.001), QStringLiteral("₺0,00"));
    EXPECT_EQ(TurkishFormat::formatMoney(1000000), QStringLiteral("₺1.000.000,00"));
    // Log amounts look different on purpose of the check: a decimal point, no grouping and the
    // sign at the end.
    EXPECT_EQ(TurkishFormat::formatLogAmount(250), QStringLiteral("250.00 ₺"));
    EXPECT_EQ(TurkishFormat::formatLogAmount(1234.567), QStringLiteral("1234.57 ₺"));
}

TEST(TurkishFormat, CountsAreGroupedByThousandsFromFourDigitsOn)
{
    struct Case {
        qint64 count;
        const char* text;
    };
    // The minus sign does not count as a digit: -999 stays ungrouped, -1200 gets its point. The
    // smallest qint64 is included because its magnitude does not fit in a qint64, so it cannot
    // simply be negated.
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {5000, "5.000"},
        {49250, "49.250"},
        {100000, "100.000"},
        {1234567, "1.234.567"},
        {-1200, "-1.200"},
        {-999, "-999"},
        {std::numeric_limits<qint64>::min(), "-9.223.372.036.854.775.808"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishFormat::formatCount(c.count), QString::fromUtf8(c.text)) << c.count;
    }
}

TEST(TurkishFormat, CompactMoneyKeepsOneDecimalAtMostAndRoundsHalvesAwayFromZero)
{
    // The unit is settled after rounding: 999950000 is 999.95 million, rounds to 1000.0 and so
    // becomes "₺1 Mr". Rounding happens once, so 1449.99 gives 1,4 while 1450 gives 1,5. A decimal
    // of zero is dropped, and -0.04 loses its sign along with its value.
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {0, "₺0"},
        {950, "₺950"},
        {950.25, "₺950,3"},
        {999.94, "₺999,9"},
        // Rounds up into the next unit rather than reading "₺1.000".
        {999.96, "₺1 B"},
        {1000, "₺1 B"},
        {1500, "₺1,5 B"},
        {1450, "₺1,5 B"},
        {1449.99, "₺1,4 B"},
        {-1450, "-₺1,5 B"},
        {2400000, "₺2,4 Mn"},
        {999950000, "₺1 Mr"},
        {3100000000.0, "₺3,1 Mr"},
        {1234000000000.0, "₺1,2 Tn"},
        {-0.04, "₺0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurkishFormat::formatCompactMoney(c.amount), QString::fromUtf8(c.text))
            << c.amount;
    }
}

TEST(TurkishFormat, Dates)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(9, 7));
    EXPECT_EQ(TurkishFormat::formatDate(t), QStringLiteral("05.03.2024"));
    EXPECT_EQ(TurkishFormat::formatTime(t), QStringLiteral("09:07"));
    EXPECT_EQ(TurkishFormat::formatLongDate(t), QStringLiteral("5 Mart 2024"));
    EXPECT_EQ(TurkishFormat::formatLongDateMs(t.toMSecsSinceEpoch()),
              QStringLiteral("5 Mart 2024"));
    // The short form pads the day to two digits, unlike the long form above.
    EXPECT_EQ(TurkishFormat::formatShortDate(t.date()), QStringLiteral("05 Mar 2024"));
    EXPECT_EQ(TurkishFormat::formatShortDate(QDate(2024, 8, 1)), QStringLiteral("01 Ağu 2024"));
    // A moment is shown by its local day, from its first minute to its last.
    for (const QTime& time : {QTime(0, 0), QTime(23, 59)}) {
        EXPECT_EQ(TurkishFormat::formatShortDateMs(
                      QDateTime(QDate(2024, 8, 1), time).toMSecsSinceEpoch()),
                  QStringLiteral("01 Ağu 2024"));
    }
}

TEST(TurkishFormat, ShortDateOfAMomentNamesItsLocalDayWithTurkishMonths)
{
    struct Case {
        QDate day;
        QTime time;
        const char* text;
    };
    const Case cases[] = {
        {QDate(2026, 3, 5), QTime(9, 7), "05 Mar 2026"},
        {QDate(2026, 2, 28), QTime(23, 59), "28 Şub 2026"},
        {QDate(2025, 12, 31), QTime(0, 0), "31 Ara 2025"},
        {QDate(2024, 10, 1), QTime(12, 0), "01 Eki 2024"},
        {QDate(2024, 6, 15), QTime(18, 30), "15 Haz 2024"},
        {QDate(2024, 1, 9), QTime(0, 1), "09 Oca 2024"},
    };
    for (const Case& c : cases) {
        // Made from local time and read back as local time, so the expected texts do not depend on
        // the zone of the machine.
        const qint64 ms = QDateTime(c.day, c.time).toMSecsSinceEpoch();
        EXPECT_EQ(TurkishFormat::formatShortDateMs(ms), QString::fromUtf8(c.text)) << c.text;
        EXPECT_EQ(TurkishFormat::formatShortDateMs(ms), TurkishFormat::formatShortDate(c.day));
    }
}

TEST(TurkishFormat, AMomentWithItsTimeNamesItsLocalDayLongBriefOrInDigits)
{
    struct Case {
        QDate day;
        QTime time;
        const char* longText;
        const char* briefText;
        const char* digitsText;
    };
    // The long and brief forms write the day without a leading zero and differ only in the month's
    // name; the digits form pads the day and month and has no comma.
    const Case cases[] = {
        {QDate(2024, 3, 5), QTime(9, 7), "5 Mart 2024, 09:07", "5 Mar 2024, 09:07",
         "05.03.2024 09:07"},
        {QDate(2026, 2, 28), QTime(23, 59), "28 Şubat 2026, 23:59", "28 Şub 2026, 23:59",
         "28.02.2026 23:59"},
        {QDate(2025, 12, 31), QTime(0, 0), "31 Aralık 2025, 00:00", "31 Ara 2025, 00:00",
         "31.12.2025 00:00"},
        {QDate(2024, 8, 1), QTime(14, 30), "1 Ağustos 2024, 14:30", "1 Ağu 2024, 14:30",
         "01.08.2024 14:30"},
    };
    for (const Case& c : cases) {
        const QDateTime local(c.day, c.time);
        EXPECT_EQ(TurkishFormat::formatLongDateTime(local), QString::fromUtf8(c.longText));
        // The same moment given in UTC or by its milliseconds reads in local time as well.
        EXPECT_EQ(TurkishFormat::formatLongDateTime(local.toUTC()), QString::fromUtf8(c.longText));
        EXPECT_EQ(TurkishFormat::formatLongDateTimeMs(local.toMSecsSinceEpoch()),
                  QString::fromUtf8(c.longText));
        EXPECT_EQ(TurkishFormat::formatBriefDateTime(local.toUTC()),
                  QString::fromUtf8(c.briefText));
        // Given in UTC, as are the brief form above and the second long form, to show that the
        // conversion to local time happens inside the formatter.
        EXPECT_EQ(TurkishFormat::formatDateTime(local.toUTC()), QString::fromUtf8(c.digitsText));
        EXPECT_EQ(TurkishFormat::formatDateTimeMs(local.toMSecsSinceEpoch()),
                  QString::fromUtf8(c.digitsText));
    }
}

TEST(TurkishFormat, MoneyIsRoundedOnceToKurusHalvesAwayFromZero)
{
    struct Case {
        double amount;
        const char* text;
    };
    // Rounding follows the decimal text of the amount: 2.675 gives 2,68 although its double lies
    // slightly below. -0.005 is exactly half a kuruş and goes away from zero to -1, so its sign
    // stays; 99.995 carries over into the whole lira.
    const Case cases[] = {
        {1.005, "₺1,01"},   {2.675, "₺2,68"},     {-2.675, "-₺2,68"},
        {15.255, "₺15,26"}, {0.1 + 0.2, "₺0,30"}, {99.995, "₺100,00"},
        {0.0049, "₺0,00"},  {-0.005, "-₺0,01"},   {1234567.891, "₺1.234.567,89"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TurkishFormat::formatMoney(c.amount), QString::fromUtf8(c.text)) << c.amount;
    }
    EXPECT_EQ(TurkishFormat::formatKurus(1526), QStringLiteral("₺15,26"));
    // Fewer than three digits still need a zero for the lira and two places for the kuruş.
    EXPECT_EQ(TurkishFormat::formatKurus(-5), QStringLiteral("-₺0,05"));
    EXPECT_EQ(TurkishFormat::formatKurus(100000000), QStringLiteral("₺1.000.000,00"));
}

struct FieldTextCase {
    double value;
    const char* text;
};

class FieldTextTest : public ::testing::TestWithParam<FieldTextCase> {};

// What a field is given reads back through parseAmount as the very same number.
TEST_P(FieldTextTest, WrittenTextReadsBackUnchanged)
{
    const QString text = TurkishFormat::fieldText(GetParam().value);
    EXPECT_EQ(text, QString::fromUtf8(GetParam().text));
    // Zero and infinity are written as an empty field, and parseAmount gives no value for an empty
    // text, so there is nothing to read back.
    if (!text.isEmpty()) {
        EXPECT_EQ(TurkishFormat::parseAmount(text), GetParam().value) << text.toStdString();
    }
}

// 1.125 and 1125 use the same digits and differ only in the separator, "1,125" against "1.125".
// Every digit that is needed is written, seventeen of them for 0.1 + 0.2, and very small or large
// numbers appear without an exponent.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FieldTextTest,
    ::testing::Values(
        FieldTextCase{1.125, "1,125"}, FieldTextCase{1125, "1.125"}, FieldTextCase{10000, "10.000"},
        FieldTextCase{8710, "8.710"}, FieldTextCase{8.5, "8,5"}, FieldTextCase{1500, "1.500"},
        FieldTextCase{999, "999"}, FieldTextCase{12.25, "12,25"}, FieldTextCase{0.125, "0,125"},
        FieldTextCase{250.1, "250,1"}, FieldTextCase{-2.75, "-2,75"},
        FieldTextCase{-2750.75, "-2.750,75"}, FieldTextCase{1234567.891, "1.234.567,891"},
        FieldTextCase{0.1 + 0.2, "0,30000000000000004"}, FieldTextCase{1e-7, "0,0000001"},
        FieldTextCase{1.5e21, "1.500.000.000.000.000.000.000"}, FieldTextCase{0, ""},
        FieldTextCase{std::numeric_limits<double>::infinity(), ""}));

TEST(TurkishFormat, EveryFieldTextOfManyNumbersReadsBack)
{
    // Kuruş amounts, quantities with three decimals and plain doubles across many magnitudes.
    std::mt19937_64 random(55);
    std::uniform_int_distribution<qint64> whole(1, 99'999'999'999);
    // Together with the power below this gives values from a millionth up to just under ten
    // trillion.
    std::uniform_real_distribution<double> mantissa(1, 10);
    std::uniform_int_distribution<int> power(-6, 12);
    for (int i = 0; i < 200'000; ++i) {
        const qint64 n = whole(random);
        // Four values per round: up to 999.999.999,99 with two decimals, up to 9.999,999 with
        // three, a scaled double, and a negative whole number.
        for (const double value : {double(n) / 100.0, double(n % 10'000'000) / 1000.0,
                                   mantissa(random) * std::pow(10.0, power(random)), -double(n)}) {
            const QString text = TurkishFormat::fieldText(value);
            // Exact equality of doubles, with no tolerance: saving an unchanged field must not
            // alter the number.
            ASSERT_EQ(TurkishFormat::parseAmount(text), value) << text.toStdString();
            // Points only between groups of three whole digits, a comma before the decimals.
            static const QRegularExpression grouped(
                QStringLiteral("^-?[1-9]?\\d{0,2}(\\.\\d{3})*(,\\d+)?$"));
            // At most three digits may stand before the first separator, so "1500,5" would fail
            // where "1.500,5" passes.
            ASSERT_TRUE(grouped.match(text).hasMatch()) << text.toStdString();
        }
    }
}

TEST(TurkishFormat, BriefDatesDropTheDaysLeadingZeroAndReadAMomentAsItsLocalDay)
{
    const struct {
        QDate day;
        const char* shown;
    } cases[] = {
        {QDate(2024, 3, 5), "5 Mar 2024"},
        {QDate(2024, 8, 1), "1 Ağu 2024"},
        {QDate(2025, 12, 31), "31 Ara 2025"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurkishFormat::formatBriefDate(c.day), QString::fromUtf8(c.shown));
        // The last minute of the local day is still that day.
        const QDateTime lastMinute(c.day, QTime(23, 59));
        EXPECT_EQ(TurkishFormat::formatBriefDateMs(lastMinute.toMSecsSinceEpoch()),
                  QString::fromUtf8(c.shown));
    }
}

TEST(TurkishFormat, TrimmedDropsZeroDecimalsOnly)
{
    // The value is first rounded to the given decimals, then zeros at the end of the fraction go:
    // 2.0004 with three decimals is 2,000 and becomes "2". Zeros of the whole part stay, as in
    // "1.000" and "100". -0.0001 rounds to zero and is shown without a sign.
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {850, 2, "850"},     {850.5, 2, "850,5"}, {850.25, 2, "850,25"}, {1234.5, 3, "1.234,5"},
        {0.125, 3, "0,125"}, {2.0004, 3, "2"},    {1000, 2, "1.000"},    {100, 2, "100"},
        {-5, 3, "-5"},       {-0.0001, 3, "0"},   {0, 2, "0"},           {12.3456, 0, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurkishFormat::formatTrimmed(c.value, c.decimals), QString::fromUtf8(c.text))
            << c.value << " " << c.decimals;
    }
}

TEST(TurkishFormat, DaysAgoCountsCalendarDaysAcrossMidnightAndTheClockChanges)
{
    // Istanbul kept summer time for good from 7 September 2016: 27 March 2016 had 23 hours and
    // 30 October 2016 fell back no more.
    const QTimeZone istanbul("Europe/Istanbul");
    ASSERT_TRUE(istanbul.isValid());
    // Builds a moment in Istanbul's zone, so the cases do not depend on the zone of the machine.
    const auto at = [&istanbul](int y, int m, int d, int h, int min) {
        return QDateTime(QDate(y, m, d), QTime(h, min), istanbul);
    };
    // The offsets are checked first, because the cases below mean nothing if the machine's time
    // zone data lacks these changes: two hours before the spring change, three after it, and still
    // three on 30 October.
    ASSERT_EQ(istanbul.offsetFromUtc(at(2016, 3, 26, 23, 30)), 2 * 3600);
    ASSERT_EQ(istanbul.offsetFromUtc(at(2016, 3, 27, 23, 10)), 3 * 3600);
    ASSERT_EQ(istanbul.offsetFromUtc(at(2016, 10, 30, 22, 45)), 3 * 3600);
    // The dates count, not the hours between: 23:59 on the 8th to 00:01 on the 10th is barely over
    // 24 hours and gives two days, while 00:01 on the 9th to 23:59 on the 10th is nearly 48 and
    // gives "Dün". Across the short day, 26 March 23:30 to 28 March 00:10 is only 23 hours 40
    // minutes, which dividing by 24 hours would count as no day at all.
    const struct {
        QDateTime moment;
        QDateTime now;
        const char* text;
    } cases[] = {
        // Late yesterday seen early today.
        {at(2026, 5, 9, 23, 0), at(2026, 5, 10, 8, 0), "Dün"},
        {at(2026, 5, 10, 0, 5), at(2026, 5, 10, 23, 55), "Bugün"},
        {at(2026, 5, 9, 0, 1), at(2026, 5, 10, 23, 59), "Dün"},
        {at(2026, 5, 8, 23, 59), at(2026, 5, 10, 0, 1), "2 gün önce"},
        {at(2026, 5, 1, 12, 0), at(2026, 5, 10, 9, 0), "9 gün önce"},
        // Later today (a clock set back) is still today.
        {at(2026, 5, 10, 18, 0), at(2026, 5, 10, 8, 0), "Bugün"},
        // Over the 23-hour day of 27 March 2016.
        {at(2016, 3, 26, 23, 30), at(2016, 3, 27, 23, 10), "Dün"},
        {at(2016, 3, 26, 0, 30), at(2016, 3, 27, 23, 50), "Dün"},
        {at(2016, 3, 26, 23, 30), at(2016, 3, 28, 0, 10), "2 gün önce"},
        // The day Istanbul stayed on +03, and the autumn night that no longer fell back.
        {at(2016, 9, 6, 23, 59), at(2016, 9, 7, 0, 1), "Dün"},
        {at(2016, 10, 29, 23, 30), at(2016, 10, 30, 22, 45), "Dün"},
        {at(2016, 10, 28, 22, 0), at(2016, 10, 30, 21, 0), "2 gün önce"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TurkishFormat::daysAgo(c.moment, c.now), QString::fromUtf8(c.text))
            << c.moment.toString(Qt::ISODate).toStdString() << " → "
            << c.now.toString(Qt::ISODate).toStdString();
    }
    // A moment kept in another zone is read on the calendar of `now`: 21:30 UTC of the 9th is
    // 00:30 of the 10th in Istanbul.
    EXPECT_EQ(TurkishFormat::daysAgo(QDateTime(QDate(2026, 5, 9), QTime(21, 30), Qt::UTC),
                                     at(2026, 5, 10, 8, 0)),
              QStringLiteral("Bugün"));
}
