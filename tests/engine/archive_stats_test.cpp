/*
 * Checks the figures ArchiveStats::summarize() derives from an Input and a given current moment:
 * totals, expiry counts, and the bars per type, per month and per missing document type. The Input
 * carries documents and their creation times as two lists matched by position, next to counts and
 * tracked types that are handed in ready made. Since the moment is a parameter, the tests need no
 * fake clock. readableText() works from the finished figures alone and is also tested on an
 * ArchiveStats filled by hand.
 */
#include <gtest/gtest.h>

#include "engine/archive_stats.h"
#include "support/test_environment.h"

namespace {

// Milliseconds in 24 hours. The expiry window is measured in such steps, not in calendar days.
constexpr qint64 kDay = 86400000;

Employee statsPerson(qint64 id, const char* name)
{
    Employee e(QString::fromUtf8(name), QStringLiteral("calisan"));
    e.id = id;
    return e;
}

// Local time, as the month bars go by local months. Noon is the default; tests of a month's edge
// pass hour 0 or 23.
qint64 localMs(int year, int month, int day, int hour = 12)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0)).toMSecsSinceEpoch();
}

// Reduces bars to one field, so a single comparison covers both the order and the number of bars.
QStringList labelsOf(const QList<ArchiveStats::Bar>& bars)
{
    QStringList labels;
    for (const ArchiveStats::Bar& bar : bars) {
        labels.append(bar.label);
    }
    return labels;
}

QList<int> countsOf(const QList<ArchiveStats::Bar>& bars)
{
    QList<int> counts;
    for (const ArchiveStats::Bar& bar : bars) {
        counts.append(bar.count);
    }
    return counts;
}

class ArchiveStatsTest : public TestEnvironment {};

TEST_F(ArchiveStatsTest, AnEmptyArchiveHasZerosADashAndSixEmptyMonths)
{
    const ArchiveStats stats = ArchiveStats::summarize({}, localMs(2025, 6, 15));
    EXPECT_EQ(stats.documents, 0);
    EXPECT_EQ(stats.persons, 0);
    EXPECT_EQ(stats.types, 0);
    EXPECT_EQ(stats.waiting, 0);
    EXPECT_EQ(stats.expired, 0);
    EXPECT_EQ(stats.expiringSoon, 0);
    // With no documents there is no percentage to work out, so a dash stands in for it.
    EXPECT_EQ(stats.readableText(), QStringLiteral("-"));
    EXPECT_TRUE(stats.typeBars.isEmpty());
    // Months without documents keep their bar with a zero, unlike types, which give no bar at all.
    EXPECT_EQ(countsOf(stats.monthBars), (QList<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(stats.tracking);
    EXPECT_TRUE(stats.missingBars.isEmpty());
}

TEST_F(ArchiveStatsTest, MonthsRunBackFromTheCurrentOneAcrossTheYear)
{
    struct Case {
        qint64 now;
        QStringList labels;
    };
    // The current month is the last bar. From January 2026 the six bars reach back to August 2025.
    // The second case starts on the 30th, and February has no such day: stepping back by months
    // must still land on Şub and not slip into March.
    const Case cases[] = {
        {localMs(2026, 1, 10),
         {QStringLiteral("Ağu"), QStringLiteral("Eyl"), QStringLiteral("Eki"),
          QStringLiteral("Kas"), QStringLiteral("Ara"), QStringLiteral("Oca")}},
        {localMs(2025, 6, 30),
         {QStringLiteral("Oca"), QStringLiteral("Şub"), QStringLiteral("Mar"),
          QStringLiteral("Nis"), QStringLiteral("May"), QStringLiteral("Haz")}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(labelsOf(ArchiveStats::summarize({}, c.now).monthBars), c.labels);
    }

    // Each document counts in the local month of its creation; older and later ones nowhere.
    ArchiveStats::Input input;
    // The window is August to January. 31 July 23:00 lies before it and 1 February 00:00 after it.
    // August gets its first and its last hours, so 2; December gets 1; January gets 2, which makes
    // {2, 0, 0, 0, 1, 2}.
    for (const qint64 created :
         {localMs(2025, 7, 31, 23), localMs(2025, 8, 1, 0), localMs(2025, 8, 31, 23),
          localMs(2025, 12, 31, 23), localMs(2026, 1, 1, 0), localMs(2026, 1, 9),
          localMs(2026, 2, 1, 0)}) {
        input.documents.append({std::nullopt, QStringLiteral("Fatura"), std::nullopt});
        // Must be appended together with the document: the two lists are matched by position.
        input.createdAt.append(created);
    }
    const ArchiveStats stats = ArchiveStats::summarize(input, localMs(2026, 1, 10));
    EXPECT_EQ(countsOf(stats.monthBars), (QList<int>{2, 0, 0, 0, 1, 2}));
}

TEST_F(ArchiveStatsTest, ExpiryTilesSplitAtNowAndThirtyDaysLater)
{
    const qint64 now = localMs(2025, 6, 15);
    ArchiveStats::Input input;
    // The window takes in now itself and leaves out its far end: now and day 29 make the 2
    // expiring soon, now - 1 is the 1 expired, and day 30 and the document without expiry count in
    // neither.
    const std::optional<qint64> expiries[] = {
        now - 1,  // expired
        now,      // expires exactly now: soon, not expired
        now + 29 * kDay,
        now + 30 * kDay,  // the window ends before this
        std::nullopt,
    };
    for (const std::optional<qint64>& expiry : expiries) {
        input.documents.append({1, QStringLiteral("Periyodik Muayene"), expiry});
        input.createdAt.append(now);
    }
    // Given as a number and not worked out from the documents; 3 of 5 gives the 60 percent below.
    input.readable = 3;
    const ArchiveStats stats = ArchiveStats::summarize(input, now);
    EXPECT_EQ(stats.documents, 5);
    EXPECT_EQ(stats.expired, 1);
    EXPECT_EQ(stats.expiringSoon, 2);
    EXPECT_EQ(stats.readableText(), QStringLiteral("%60 (3 / 5)"));
}

TEST_F(ArchiveStatsTest, TheReadableLineShowsThePercentageThenBothCountsGrouped)
{
    struct Case {
        int readable;
        int documents;
        const char* text;
    };
    // Percentages below the place holders' numbers once came out garbled ("0 (5 / %3)").
    const Case cases[] = {
        {0, 5, "%0 (0 / 5)"},
        {2, 5, "%40 (2 / 5)"},
        {1, 50, "%2 (1 / 50)"},
        {1, 100, "%1 (1 / 100)"},
        {5, 5, "%100 (5 / 5)"},
        {2'000, 5'000, "%40 (2.000 / 5.000)"},
        {12'345, 1'234'567, "%1 (12.345 / 1.234.567)"},
    };
    for (const Case& c : cases) {
        // Filled directly, because readableText() needs no more than these two numbers.
        ArchiveStats stats;
        stats.readable = c.readable;
        stats.documents = c.documents;
        EXPECT_EQ(stats.readableText(), QString::fromUtf8(c.text))
            << c.readable << "/" << c.documents;
    }
}

TEST_F(ArchiveStatsTest, TheTypeChartShowsTheEightLargestKeepingReadOrderOnTies)
{
    ArchiveStats::Input input;
    // Read in name order, as the counts come; B and D tie, as do the four ones.
    input.typeCounts = {
        {QStringLiteral("A"), 1}, {QStringLiteral("B"), 5}, {QStringLiteral("C"), 1},
        {QStringLiteral("D"), 5}, {QStringLiteral("E"), 9}, {QStringLiteral("F"), 1},
        {QStringLiteral("G"), 2}, {QStringLiteral("H"), 3}, {QStringLiteral("I"), 1}};
    const ArchiveStats stats = ArchiveStats::summarize(input, localMs(2025, 6, 15));
    // Counts all nine types, although the chart stops at eight.
    EXPECT_EQ(stats.types, 9);
    EXPECT_EQ(labelsOf(stats.typeBars),
              (QStringList{QStringLiteral("E"), QStringLiteral("B"), QStringLiteral("D"),
                           QStringLiteral("H"), QStringLiteral("G"), QStringLiteral("A"),
                           QStringLiteral("C"), QStringLiteral("F")}));
}

TEST_F(ArchiveStatsTest, MissingBarsCountPersonsWithoutATrackedTypeOnlyWhenSomethingIsTracked)
{
    ArchiveStats::Input input;
    input.persons = {statsPerson(1, "Ali"), statsPerson(2, "Ayşe"), statsPerson(3, "Veli")};
    input.documents = {{1, QStringLiteral("Periyodik Muayene"), std::nullopt},
                       {2, QStringLiteral("İSG Eğitimi"), std::nullopt}};
    // Kept as long as the document list, even though the creation times do not matter here.
    input.createdAt = {0, 0};
    const qint64 now = localMs(2025, 6, 15);

    // The same persons and documents without tracked types: there is nothing to miss, so tracking
    // is off.
    EXPECT_FALSE(ArchiveStats::summarize(input, now).tracking);

    // In catalogue order, as the catalogue gives them.
    input.tracked = {QStringLiteral("Periyodik Muayene"), QStringLiteral("İSG Eğitimi"),
                     QStringLiteral("KKD Zimmet")};
    // Ali lacks İSG Eğitimi and KKD, Ayşe lacks Periyodik Muayene and KKD, Veli lacks all three.
    // That gives 3 for KKD and 2 for each of the others.
    const ArchiveStats stats = ArchiveStats::summarize(input, now);
    EXPECT_TRUE(stats.tracking);
    // Nobody has KKD; two lack each of the others, which keep the catalogue order.
    EXPECT_EQ(stats.missingBars, (QList<ArchiveStats::Bar>{{QStringLiteral("KKD Zimmet"), 3},
                                                           {QStringLiteral("Periyodik Muayene"), 2},
                                                           {QStringLiteral("İSG Eğitimi"), 2}}));
}

}  // namespace
