/*
 * Checks leave records, leave balances and performance reviews. Leave days are integers of the
 * form yyyymmdd, from which LeaveRecord derives local midnights, a day count with both ends, and
 * the list of day keys. The day tests compare these with known calendar facts, and the rest cover
 * the mapping to attendance states, the reading rules and the derived labels and balances.
 */
#include <gtest/gtest.h>

#include "models/leave_balance.h"
#include "models/leave_record.h"
#include "models/performance_review.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "utils/app_error.h"

TEST(LeaveRecord, DayCountCountsCalendarDaysWithBothEnds)
{
    // The keys can't simply be subtracted: 20240102 - 20231229 is 8873, while the range covers
    // five days, 29 December to 2 January.
    const struct {
        qint64 start;
        qint64 end;
        qint64 days;
    } cases[] = {
        {20240610, 20240610, 1},
        {20230228, 20230302, 3},  // common year
        {20240228, 20240302, 4},  // leap year
        {20231229, 20240102, 5},
        {20240325, 20240405, 12},  // across the spring daylight-saving change
        {20241020, 20241030, 11},  // and the autumn one
    };
    // Berlin moves its clocks inside the last two ranges. From 25 March to 5 April there are 11
    // days less one hour between the midnights; dividing the milliseconds by whole days would give
    // 10, and 11 with both ends instead of 12.
    LocalTimeZone zone("Europe/Berlin");
    for (const auto& c : cases) {
        const LeaveRecord record(1, LeaveType::yillik, c.start, c.end);
        EXPECT_EQ(record.dayCount(), c.days) << c.start << "→" << c.end;
        EXPECT_EQ(record.dayKeys().size(), c.days) << c.start << "→" << c.end;
    }
}

TEST(LeaveRecord, StartAndEndAreLocalMidnights)
{
    const LeaveRecord record(1, LeaveType::mazeret, 20240228, 20240302);
    EXPECT_EQ(record.start(), QDateTime(QDate(2024, 2, 28), QTime(0, 0)));
    EXPECT_EQ(record.end(), QDateTime(QDate(2024, 3, 2), QTime(0, 0)));
    EXPECT_EQ(record.dayKeys(), (QList<qint64>{20240228, 20240229, 20240301, 20240302}));
}

TEST(LeaveRecord, AReversedRecordRefusesItsDayWalk)
{
    // The constructor accepts an end before the start; the error comes only when the days are
    // walked. Callers of dayKeys must be ready for it.
    const LeaveRecord reversed(1, LeaveType::yillik, 20240305, 20240301);
    EXPECT_THROW(reversed.dayKeys(), FormatError);
}

TEST(LeaveRecord, SickLeaveShowsAsSickOnTheSheetAndOthersAsLeave)
{
    const struct {
        LeaveType type;
        AttendanceStatus status;
        const char16_t* label;
    } cases[] = {
        {LeaveType::yillik, AttendanceStatus::izinli, u"Yıllık İzin"},
        {LeaveType::mazeret, AttendanceStatus::izinli, u"Mazeret İzni"},
        {LeaveType::ucretsiz, AttendanceStatus::izinli, u"Ücretsiz İzin"},
        {LeaveType::raporlu, AttendanceStatus::raporlu, u"Raporlu"},
    };
    for (const auto& c : cases) {
        const LeaveRecord record(1, c.type, 20240101, 20240102);
        // An enum class has no stream output, so the failure message prints its number.
        EXPECT_EQ(record.attendanceStatus(), c.status) << static_cast<int>(c.type);
        EXPECT_EQ(LeaveTypes::label(c.type), QString::fromUtf16(c.label));
    }
}

TEST(LeaveRecord, MapRoundTripAndReads)
{
    FakeClock clock(1718000000000);
    LeaveRecord record(4, LeaveType::ucretsiz, 20240601, 20240605, QStringLiteral("Düğün"));
    EXPECT_EQ(record.createdAt, 1718000000000);
    record.id = 2;
    const RecordMap map = record.toMap();
    // The type is stored as its position in the enum, so reordering the values would change the
    // meaning of stored rows.
    EXPECT_EQ(map.value(u"type").toLongLong(), 2);
    EXPECT_EQ(readRecord<LeaveRecord>(map), record);

    const LeaveRecord sparse = readRecord<LeaveRecord>(
        QVariantMap{{"employeeId", 4}, {"startYmd", 20240601}, {"endYmd", 20240601}});
    EXPECT_EQ(sparse.type, LeaveType::yillik);
    EXPECT_EQ(sparse.createdAt, 0);
    // A missing end day is a type error, whereas the type 4 below is a proper integer past the
    // last value and so a range error.
    EXPECT_THROW(readRecord<LeaveRecord>(QVariantMap{{"employeeId", 4}, {"startYmd", 20240601}}),
                 RecordTypeError);
    EXPECT_THROW(readRecord<LeaveRecord>(QVariantMap{
                     {"employeeId", 4}, {"type", 4}, {"startYmd", 20240601}, {"endYmd", 20240601}}),
                 RecordRangeError);
}

TEST(LeaveBalance, RemainingMayBeOverdrawn)
{
    EXPECT_EQ((LeaveBalance{14, 5}.remainingDays()), 9);
    EXPECT_TRUE((LeaveBalance{14, 16}.isOverdrawn()));
    // 14 - 16 stays -2 and is not cut off at 0. The extra parentheses keep the comma in the braces
    // from splitting the macro's arguments.
    EXPECT_EQ((LeaveBalance{14, 16}.remainingDays()), -2);
}

TEST(PerformanceReview, PeriodLabelAndRequiredFields)
{
    const PerformanceReview review(1, 2024, 3, 4);
    EXPECT_EQ(review.periodLabel(), QStringLiteral("Ç3 2024"));
    EXPECT_EQ(readRecord<PerformanceReview>(review.toMap()), review);
    // Each round starts from a complete map and removes one key, so the error can only come from
    // that key.
    for (const char* missing : {"employeeId", "year", "quarter", "score"}) {
        RecordMap map = review.toMap();
        map.remove(QLatin1String(missing));
        EXPECT_THROW(readRecord<PerformanceReview>(map), RecordTypeError) << missing;
    }
}
