/*
 * Checks attendance records and two smaller types used beside them, advances and the result of
 * editing a day cell. The status enumeration is tested for its display text, absence flag and pay
 * credit, and the records for what they write to a map and accept back. Optional columns fall back
 * to defaults, while missing required ones raise typed errors.
 */
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include "models/advance.h"
#include "models/attendance_cell_result.h"
#include "models/attendance_entry.h"
#include "utils/app_error.h"

// Overtime follows the code after " +", with a decimal comma and at most one decimal; zero is left
// out and whole hours show none. 3.25 is exact in binary, so it is a true tie, and "3,3" shows
// that ties round up rather than to the even digit.
TEST(AttendanceStatus, DayCellShowsCodeAndOvertime)
{
    const struct {
        AttendanceStatus status;
        double overtime;
        const char16_t* text;
    } cases[] = {
        {AttendanceStatus::tamGun, 0, u"T"},
        {AttendanceStatus::tamGun, 2, u"T +2"},
        {AttendanceStatus::yarimGun, 1.5, u"Y +1,5"},
        {AttendanceStatus::izinli, 0, u"İ"},
        {AttendanceStatus::resmiTatil, 3.25, u"RT +3,3"},
        {AttendanceStatus::haftaTatili, 10, u"HT +10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AttendanceStatuses::cellText(c.status, c.overtime), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.text).toStdString();
    }
}

TEST(AttendanceStatus, OnlyAbsenceAndSickReportEarnNothing)
{
    QList<AttendanceStatus> absences;
    // Walks the statuses by index, so a newly added one that counts as an absence breaks the list
    // below. This relies on the values running without gaps from 0 to kCount - 1.
    for (int i = 0; i < AttendanceStatuses::kCount; ++i) {
        const auto status = static_cast<AttendanceStatus>(i);
        if (AttendanceStatuses::isAbsence(status)) absences.append(status);
    }
    EXPECT_EQ(absences,
              (QList<AttendanceStatus>{AttendanceStatus::gelmedi, AttendanceStatus::raporlu}));
    EXPECT_EQ(AttendanceStatuses::payCredit(AttendanceStatus::yarimGun), 0.5);
    EXPECT_EQ(AttendanceStatuses::label(AttendanceStatus::haftaTatili),
              QStringLiteral("Hafta tatili"));
    EXPECT_EQ(AttendanceStatuses::rgb(AttendanceStatus::raporlu), 0xEF6C00u);
}

TEST(AttendanceEntry, MapEncodingsAndDefaults)
{
    const AttendanceEntry entry(7, AttendanceEntry::ymdOf(2024, 3, 5), AttendanceStatus::raporlu,
                                1.5);
    const RecordMap map = entry.toMap();
    EXPECT_TRUE(map.value(u"id").isNull());
    // The date is packed as year * 10000 + month * 100 + day: 20240000 + 300 + 5 gives 20240305.
    EXPECT_EQ(map.value(u"ymd").toLongLong(), 20240305);
    // The status is stored as its index, so reordering the enumerators would change the meaning of
    // rows already saved.
    EXPECT_EQ(map.value(u"status").toLongLong(), 4);
    EXPECT_EQ(readRecord<AttendanceEntry>(map), entry);

    const AttendanceEntry sparse =
        readRecord<AttendanceEntry>(QVariantMap{{"employeeId", 7}, {"ymd", 20240305}});
    EXPECT_EQ(sparse.status, AttendanceStatus::tamGun);
    EXPECT_EQ(sparse.overtime, 0.0);
}

TEST(AttendanceEntry, MalformedRowsFailToRead)
{
    const struct {
        QVariantMap row;
        const char* what;
    } cases[] = {
        {{{"employeeId", 1}, {"ymd", 20240101}, {"status", 7}}, "RangeError"},
        {{{"employeeId", 1}, {"ymd", 20240101}, {"status", -1}}, "RangeError"},
        {{{"ymd", 20240101}}, "TypeError"},
        {{{"employeeId", 1}}, "TypeError"},
        {{{"employeeId", 1}, {"ymd", "bugün"}}, "TypeError"},
    };
    for (const auto& c : cases) {
        // EXPECT_THROW would confirm only the exception type; catching it here lets the test read
        // the error kind as well.
        try {
            readRecord<AttendanceEntry>(c.row);
            ADD_FAILURE() << "read should fail: " << c.what;
        } catch (const FormatError& error) {
            EXPECT_EQ(errorKindName(error.kind()), QString::fromLatin1(c.what));
        }
    }
}

TEST(Advance, JsonRoundTripAndRequiredKeys)
{
    Advance advance(3, 20240215, 2500.5, QStringLiteral("Bayram avansı"));
    advance.id = 11;
    // Going through JSON bytes checks that the values survive serialisation, not just a copy of
    // the map.
    const QByteArray wire = QJsonDocument(advance.toMap().toJson()).toJson();
    EXPECT_EQ(readRecord<Advance>(QJsonDocument::fromJson(wire).object()), advance);
    // An advance without its day is refused even though the amount is present; amount and note may
    // be absent, as the sparse row below shows.
    EXPECT_THROW(readRecord<Advance>(QVariantMap{{"employeeId", 3}, {"amount", 5}}),
                 RecordTypeError);
    const Advance sparse = readRecord<Advance>(QVariantMap{{"employeeId", 3}, {"ymd", 20240215}});
    EXPECT_EQ(sparse.amount, 0.0);
    EXPECT_EQ(sparse.note, QString());
}

TEST(AttendanceCellResult, ClearedHasNoStatusAndNoOvertime)
{
    const AttendanceCellResult cleared = AttendanceCellResult::cleared();
    EXPECT_TRUE(cleared.clear);
    EXPECT_FALSE(cleared.status.has_value());
    EXPECT_EQ(cleared.overtime, 0.0);
    const AttendanceCellResult chosen = AttendanceCellResult::chosen(AttendanceStatus::tamGun, 2);
    EXPECT_FALSE(chosen.clear);
    EXPECT_EQ(chosen.status, AttendanceStatus::tamGun);
}
