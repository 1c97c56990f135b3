/*
 * Checks when a monthly recurring rule is due and what it produces. A table feeds isDue with dates
 * around the start, end and last generated month; a second test follows the cycle of isDue,
 * entryAt and generatedAt, where the rule must be replaced by the result of generatedAt before it
 * stops being due. The rest covers reading rows with missing keys, the map round trip and the day
 * label.
 */
#include <gtest/gtest.h>

#include "models/recurring_rule.h"
#include "support/fake_clock.h"

namespace {

// Local midnight by default, in the same local time as when(), so stored dates and the current
// time can be compared by day.
qint64 at(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

QDateTime when(int year, int month, int day, int hour = 10)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

}  // namespace

TEST(RecurringRule, DueTable)
{
    struct Case {
        const char* name;
        int dayOfMonth;
        qint64 startDate;
        std::optional<qint64> endDate;
        std::optional<qint64> lastGenerated;
        bool active;
        QDateTime now;
        bool due;
    };
    const qint64 jan20 = at(2024, 1, 20);
    // The start date counts by month: a start of 20 January with day 1 is already due on 2
    // January. The end date counts by whole day: stored as midnight of 10 March, it still allows
    // 18:00 that day. In the last row the month number falls from 12 to 1, so the year must take
    // part in the comparison.
    const Case cases[] = {
        {"first month, on the day", 5, jan20, {}, {}, true, when(2024, 3, 5), true},
        {"before the day of the month", 5, jan20, {}, {}, true, when(2024, 3, 4), false},
        {"late in the month", 5, jan20, {}, {}, true, when(2024, 3, 31), true},
        {"switched off", 5, jan20, {}, {}, false, when(2024, 3, 5), false},
        {"start month counts from its 1st", 1, jan20, {}, {}, true, when(2024, 1, 2), true},
        {"before the start month", 1, jan20, {}, {}, true, when(2023, 12, 31), false},
        {"end day still counts", 5, jan20, at(2024, 3, 10), {}, true, when(2024, 3, 10, 18), true},
        {"after the end day", 5, jan20, at(2024, 3, 10), {}, true, when(2024, 3, 11), false},
        {"generated this month", 5, jan20, {}, at(2024, 3, 1), true, when(2024, 3, 20), false},
        {"generated last month", 5, jan20, {}, at(2024, 2, 1), true, when(2024, 3, 5), true},
        {"generated months ago", 5, jan20, {}, at(2023, 11, 1), true, when(2024, 3, 5), true},
        {"new year after December", 28, jan20, {}, at(2024, 12, 1), true, when(2025, 1, 28), true},
    };
    for (const Case& c : cases) {
        RecurringRule rule(QStringLiteral("Kira"), 5000, false, 1, QStringLiteral("Kira"),
                           c.dayOfMonth, c.startDate, c.endDate, QString());
        rule.lastGeneratedMonth = c.lastGenerated;
        rule.active = c.active;
        EXPECT_EQ(rule.isDue(c.now), c.due) << c.name;
    }
}

TEST(RecurringRule, GeneratedOnTheFifthWaitsForNextMonth)
{
    RecurringRule rule(QStringLiteral("Aidat"), 750, true, 2, QStringLiteral("Aidat"), 1,
                       at(2024, 1, 1), std::nullopt, QString());
    const QDateTime march5 = when(2024, 3, 5, 9);
    ASSERT_TRUE(rule.isDue(march5));

    const CashEntry entry = rule.entryAt(march5);
    EXPECT_EQ(entry.bookId, 2);
    EXPECT_EQ(entry.amount, 750);
    EXPECT_TRUE(entry.isIncome);
    EXPECT_EQ(entry.note, QStringLiteral("Aidat"));
    EXPECT_EQ(entry.category, QStringLiteral("Aidat"));
    EXPECT_EQ(entry.ts, march5.toMSecsSinceEpoch());

    // The generated month is stored as its first midnight, so 5 March 09:00 becomes 1 March 00:00.
    // That blocks the rest of March and frees the rule at midnight on 1 April.
    rule = rule.generatedAt(march5);
    EXPECT_EQ(rule.lastGeneratedMonth, at(2024, 3, 1));
    EXPECT_FALSE(rule.isDue(when(2024, 3, 31, 23)));
    EXPECT_TRUE(rule.isDue(when(2024, 4, 1, 0)));
}

TEST(RecurringRule, RowWithoutDayAndActiveIsAnActiveRuleDueFromTheFirst)
{
    const RecurringRule rule = readRecord<RecurringRule>(
        QVariantMap{{"description", "Kira"}, {"startDate", at(2024, 1, 1)}, {"bookId", 1}});
    EXPECT_EQ(rule.dayOfMonth, 1);
    EXPECT_TRUE(rule.active);
    EXPECT_TRUE(rule.isDue(when(2024, 2, 1, 0)));
    // A stored 0 must win over the default of true used when the key is missing.
    const RecurringRule off = readRecord<RecurringRule>(QVariantMap{{"active", 0}});
    EXPECT_FALSE(off.active);
}

TEST(RecurringRule, MapAndLabel)
{
    FakeClock clock(1700000000000);
    RecurringRule rule(QStringLiteral("Elektrik"), 900, false, 3, QStringLiteral("Fatura"), 15,
                       at(2024, 1, 1), at(2024, 12, 31), QStringLiteral("not"));
    const RecordMap m = rule.toMap();
    EXPECT_EQ(m.value(u"active").toLongLong(), 1);
    EXPECT_EQ(readRecord<RecurringRule>(m), rule);
    EXPECT_EQ(RecurringRule::dayLabel(5), QStringLiteral("Ayın 5'i"));
}
