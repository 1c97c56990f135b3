/*
 * Checks the whole-number day keys and the calendar arithmetic on them. A key is year * 10000 +
 * month * 100 + day, so keys sort like dates but cannot be subtracted to count days. The tests
 * cover conversion, ranges, refusals and daylight saving changes.
 */
#include <gtest/gtest.h>

#include "support/local_time_zone.h"
#include "utils/app_error.h"
#include "utils/day_key.h"

TEST(DayKey, KeysAndDatesConvertBothWays)
{
    EXPECT_EQ(DayKey::of(2024, 3, 5), 20240305);
    EXPECT_EQ(DayKey::of(QDate(2023, 12, 31)), 20231231);
    EXPECT_EQ(DayKey::toDate(20240229), QDate(2024, 2, 29));
    EXPECT_FALSE(DayKey::toDate(20230229).isValid());
    EXPECT_EQ(DayKey::toLocalMidnight(20240305), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
}

TEST(DayKey, MonthRangeAlwaysEndsOnThe31st)
{
    // The end 20240231 is no real date. It serves as an upper bound: every February key sorts at
    // or below it.
    EXPECT_EQ(DayKey::monthRange(2024, 2), std::make_pair(qint64(20240201), qint64(20240231)));
    EXPECT_EQ(DayKey::monthRange(2023, 12), std::make_pair(qint64(20231201), qint64(20231231)));
}

TEST(DayKey, DaysFromToWalksEveryCalendarDay)
{
    struct Case {
        qint64 start;
        qint64 end;
        QList<qint64> days;
    };
    const Case cases[] = {
        {20240310, 20240310, {20240310}},
        {20230227, 20230302, {20230227, 20230228, 20230301, 20230302}},
        {20240228, 20240301, {20240228, 20240229, 20240301}},
        {20231230, 20240102, {20231230, 20231231, 20240101, 20240102}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayKey::daysFromTo(c.start, c.end), c.days) << c.start << "→" << c.end;
    }
}

TEST(DayKey, DaysFromToRefusesAStartAfterTheEndAndImpossibleDays)
{
    // The first two pairs run backwards; the others hold a day that does not exist. 20230231 has
    // the form monthRange gives as an end, so such a bound cannot be passed to daysFromTo.
    const std::pair<qint64, qint64> bad[] = {
        {20240302, 20240301}, {20250101, 20241231}, {20230229, 20230305}, {20230301, 20230231}};
    for (const auto& [start, end] : bad) {
        EXPECT_THROW(DayKey::daysFromTo(start, end), FormatError) << start << "→" << end;
    }
    // Needs no failure branch for a missing throw, because the loop above already demands one for
    // this pair.
    try {
        DayKey::daysFromTo(20240302, 20240301);
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(),
                  QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
    }
}

TEST(DayKey, DaysAcrossADaylightSavingChangeAreWholeCalendarDays)
{
    // Spring forward on 31 March 2024 and fall back on 27 October 2024 in Berlin: the span
    // holds a 23-hour and a 25-hour day.
    LocalTimeZone zone("Europe/Berlin");
    const qint64 ms = QDateTime(QDate(2024, 3, 11), QTime(0, 0))
                          .msecsTo(QDateTime(QDate(2024, 3, 31), QTime(0, 0)));
    // Both assertions also prove that the Berlin zone is in effect; without the change, the second
    // span would be a full 21 * 24 hours.
    ASSERT_EQ(ms, 20 * 86400000LL);  // the change is after midnight of the 31st
    const qint64 toApril = QDateTime(QDate(2024, 3, 11), QTime(0, 0))
                               .msecsTo(QDateTime(QDate(2024, 4, 1), QTime(0, 0)));
    ASSERT_EQ(toApril, 21 * 86400000LL - 3600000);  // 24-hour blocks would count 20 days
    const struct {
        qint64 from;
        qint64 to;
        qint64 days;
    } cases[] = {{20240330, 20240401, 2}, {20240311, 20240401, 21}, {20241026, 20241028, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(DayKey::daysBetween(DayKey::toDate(c.from), DayKey::toDate(c.to)), c.days)
            << c.from << "→" << c.to;
        // Both ends are listed, so there is one day more than the difference: 30 March to 1 April
        // is 2 days apart but gives 3 keys.
        EXPECT_EQ(DayKey::daysFromTo(c.from, c.to).size(), c.days + 1) << c.from;
    }
    // A stamp late in the evening still falls on its own calendar day.
    const QDateTime lateEvening(QDate(2024, 3, 31), QTime(23, 30));
    EXPECT_EQ(DayKey::dateOfStamp(lateEvening.toMSecsSinceEpoch()), QDate(2024, 3, 31));
}
