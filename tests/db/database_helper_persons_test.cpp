/*
 * Checks the person queries of DatabaseHelper: storing and listing persons, attendance and
 * advances by month, leave and reviews, and deleting a person. The plain query tests write through
 * persons() and read the result back through it. The deletion tests fill the tables by raw inserts
 * instead, with insertRow working out from the schema what a row needs, and count rows by SQL
 * before and after deleteEmployee. Their SetUp gives two persons the same rows, so a test can tell
 * what went with the one from what stayed with the other. Financial rows block a deletion, so they
 * must be cleared before the cascade can be observed.
 */
#include <QHash>
#include <QStringList>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/schema_tables.h"
#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/employee.h"
#include "models/leave_record.h"
#include "models/performance_review.h"
#include "models/taseron_calisani.h"
#include "models/zimmet_kaydi.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

// Inserts a row into any table with the given columns; every other column that may not be
// NULL and has no default gets a plain value of its type (0, never a person's id, or a text
// of its own, for unique columns).
qint64 insertRow(SqliteDatabase& db, const QString& table, const QVariantMap& given)
{
    // Static, so the count runs on across calls and tables: if one row uses x1 and x2, the next
    // filler text is x3.
    static int serial = 0;
    RecordMap map;
    // The loop runs over the schema and not over the given values, so a key that names no column
    // of the table is dropped without an error.
    for (const SchemaTables::Column& column : SchemaTables::table(table).columns) {
        const QString name = QString::fromLatin1(column.name);
        const QString definition = QString::fromLatin1(column.definition);
        if (given.contains(name)) {
            // A given value wins over the filler. Columns that match neither branch are left out
            // of the map, so SQLite fills in their default or NULL.
            map.insert(name, given.value(name));
        } else if (definition.contains(QLatin1String("NOT NULL")) &&
                   !definition.contains(QLatin1String("DEFAULT"))) {
            if (definition.startsWith(QLatin1String("TEXT"))) {
                map.insert(name, QStringLiteral("x%1").arg(++serial));
            } else {
                // Whole and real number columns both take 0; the branch above is just for
                // definitions that begin with TEXT.
                map.insert(name, 0);
            }
        }
    }
    return db.insert(table, map);
}

// Meant for COUNT queries: a NULL result would also turn into 0 here and could not be told from a
// real zero.
qint64 count(SqliteDatabase& db, const QString& sql, const QVariantList& args = {})
{
    return db.scalar(sql, args).toLongLong();
}

// Builds the whole sentence a refused deletion must carry, so the test compares the exact text.
// The label is read as UTF-8 because some labels hold Turkish letters: "teklifi" gives "Bu kişinin
// teklifi var — önce onları silin ...".
QString refusal(const char* label)
{
    return QStringLiteral("Bu kişinin ") + QString::fromUtf8(label) +
           QStringLiteral(
               " var — önce onları silin ya da başka bir kişiye taşıyın, sonra kişiyi "
               "silin.");
}

}  // namespace

class PersonQueriesTest : public TestEnvironment {
protected:
    DatabaseHelper& helper() { return DatabaseHelper::instance(); }
    SqliteDatabase& db() { return helper().database(); }

    // The id is dereferenced unchecked, so this relies on insertEmployee returning a stored id;
    // the first test asserts that by itself.
    qint64 addPerson(const QString& name, const QString& role = QStringLiteral("calisan"))
    {
        return *helper().persons().insertEmployee(Employee(name, role)).id;
    }
};

TEST_F(PersonQueriesTest, PersonsAreStoredListedByNameAndUpdated)
{
    Employee zeynep(QStringLiteral("Zeynep"), QStringLiteral("calisan"));
    zeynep.monthlySalary = 30000;
    zeynep.startDate = 1700000000000;
    const Employee stored = helper().persons().insertEmployee(zeynep);
    ASSERT_TRUE(stored.id.has_value());
    // These two go in after Zeynep, so the order of insertion (Zeynep, Ahmet, Mehmet) differs from
    // the order by name, and a list sorted by id would fail below.
    addPerson(QStringLiteral("Ahmet"), QStringLiteral("musteri"));
    addPerson(QStringLiteral("Mehmet"), QStringLiteral("tedarikci"));

    QStringList names;
    for (const Employee& e : helper().persons().getEmployees())
        names.append(e.fullName);
    EXPECT_EQ(names, (QStringList{"Ahmet", "Mehmet", "Zeynep"}));

    // An empty optional is unequal to a value, so this shows both that the row was found and that
    // its fields came back unchanged.
    EXPECT_EQ(helper().persons().getEmployeeById(*stored.id), stored);
    EXPECT_FALSE(helper().persons().getEmployeeById(9999).has_value());

    // The start date is emptied by a flag of its own. Comparing the whole record afterwards shows
    // that the update stores the cleared date as well as the new salary.
    Employee changed = stored.copyWith({.monthlySalary = 32000.0, .clearStart = true});
    EXPECT_EQ(helper().persons().updateEmployee(changed), 1);
    EXPECT_EQ(helper().persons().getEmployeeById(*stored.id), changed);

    // An update of a row that is not there throws; it does not report 0 changed rows, so callers
    // need not check the returned count for that case.
    Employee ghost = changed;
    ghost.id = 9999;
    EXPECT_THROW(helper().persons().updateEmployee(ghost), RecordGoneError);
}

// The narrow reads give what the whole rows hold, names with Turkish letters, an empty name and
// a name that looks like a number included.
TEST_F(PersonQueriesTest, NamesAndRolesReadAloneMatchTheWholeRows)
{
    EXPECT_TRUE(helper().persons().getEmployeeNames().isEmpty());
    addPerson(QStringLiteral("Şükrü Öztürk"), QStringLiteral("musteri"));
    addPerson(QStringLiteral("Ayşe Çelik"));
    addPerson(QString(), QStringLiteral("tedarikci"));
    addPerson(QStringLiteral("12345"));

    // Keyed by id, so the order in which the rows arrive plays no part in these two comparisons;
    // the lists further down check the order.
    QHash<qint64, QString> names;
    QHash<qint64, QString> roles;
    for (const Employee& person : helper().persons().getEmployees()) {
        names.insert(*person.id, person.fullName);
        roles.insert(*person.id, person.role);
    }
    EXPECT_EQ(helper().persons().getEmployeeNames(), names);
    QHash<qint64, QString> rolesAlone;
    for (const EmployeeRole& person : helper().persons().getEmployeeRoles()) {
        rolesAlone.insert(person.id, person.role);
    }
    EXPECT_EQ(rolesAlone, roles);
    // Guards against a match between two hashes that are both too short, for instance if the full
    // read had lost a person as well.
    EXPECT_EQ(names.size(), 4);

    // Lists compare position by position, so the narrow read must sort exactly as getEmployees
    // does, including where it puts the empty name and the Turkish letters.
    QList<std::pair<qint64, QString>> byName;
    for (const Employee& person : helper().persons().getEmployees()) {
        byName.append({*person.id, person.fullName});
    }
    QList<std::pair<qint64, QString>> byNameAlone;
    for (const Employee& person : helper().persons().getEmployeeNamesByName()) {
        byNameAlone.append({*person.id, person.fullName});
    }
    EXPECT_EQ(byNameAlone, byName);
}

TEST_F(PersonQueriesTest, MonthOfAttendanceCoversEveryPersonAndOnlyThatMonth)
{
    const qint64 a = addPerson(QStringLiteral("A"));
    const qint64 b = addPerson(QStringLiteral("B"));
    // The days sit around the edges of February 2024: its first and last day (a leap year, so the
    // 29th), the days just before and after it, and the same month of the years on either side.
    const struct {
        qint64 person;
        qint64 ymd;
    } rows[] = {{a, 20240131}, {a, 20240201}, {a, 20240229}, {b, 20240215},
                {b, 20240301}, {a, 20230215}, {b, 20250201}};
    for (const auto& r : rows) {
        helper().persons().setAttendance(
            AttendanceEntry(r.person, r.ymd, AttendanceStatus::tamGun));
    }

    QList<qint64> keys;
    for (const AttendanceEntry& e : helper().persons().getAttendanceMonth(2024, 2))
        keys.append(e.ymd);
    // Sorted here because the order within the month is not part of what this test checks.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (QList<qint64>{20240201, 20240215, 20240229}));

    const auto onlyA = helper().persons().getAttendanceForEmployeeMonth(a, 2024, 2);
    // The 1st and the 29th belong to a; the 15th is b's and must be missing.
    EXPECT_EQ(onlyA.size(), 2);
    for (const AttendanceEntry& e : onlyA)
        EXPECT_EQ(e.employeeId, a);
    // There is a January row, but it is a's, so a read that ignored the person would return it
    // here.
    EXPECT_TRUE(helper().persons().getAttendanceForEmployeeMonth(b, 2024, 1).isEmpty());
}

TEST_F(PersonQueriesTest, SettingADayTwiceKeepsOneRowWithTheSecondValues)
{
    const qint64 a = addPerson(QStringLiteral("A"));
    helper().persons().setAttendance(AttendanceEntry(a, 20240510, AttendanceStatus::tamGun, 2));
    // Must be read before the second write, which takes the first row away.
    const qint64 firstId = *helper().persons().getAttendanceMonth(2024, 5).first().id;
    helper().persons().setAttendance(AttendanceEntry(a, 20240510, AttendanceStatus::raporlu, 0));

    const auto month = helper().persons().getAttendanceMonth(2024, 5);
    ASSERT_EQ(month.size(), 1);
    EXPECT_EQ(month.first().status, AttendanceStatus::raporlu);
    // The 2 hours of the first write must not survive: a zero overwrites the old value like any
    // other number.
    EXPECT_EQ(month.first().overtime, 0.0);
    // The second write replaces the row instead of changing it in place, so an attendance id must
    // not be kept across calls of setAttendance.
    EXPECT_NE(month.first().id, firstId);

    helper().persons().clearAttendance(a, 20240511);  // no row that day: nothing changes
    EXPECT_EQ(helper().persons().getAttendanceMonth(2024, 5).size(), 1);
    helper().persons().clearAttendance(a, 20240510);
    EXPECT_TRUE(helper().persons().getAttendanceMonth(2024, 5).isEmpty());
}

TEST_F(PersonQueriesTest, AdvancesByMonthAndPerson)
{
    const qint64 a = addPerson(QStringLiteral("A"));
    const qint64 b = addPerson(QStringLiteral("B"));
    // The 20th is stored before the 5th, so the expected order shows sorting by day and not by
    // insertion. The row of 1 April is the first day outside the month.
    helper().persons().insertAdvance(Advance(a, 20240320, 300));
    helper().persons().insertAdvance(Advance(a, 20240305, 100, QStringLiteral("yol")));
    helper().persons().insertAdvance(Advance(b, 20240310, 200));
    helper().persons().insertAdvance(Advance(a, 20240401, 999));

    QList<qint64> days;
    for (const Advance& adv : helper().persons().getAdvancesForEmployeeMonth(a, 2024, 3)) {
        days.append(adv.ymd);
    }
    EXPECT_EQ(days, (QList<qint64>{20240305, 20240320}));

    const auto march = helper().persons().getAdvancesMonth(2024, 3);
    EXPECT_EQ(march.size(), 3);
    // It does not matter which of the three rows this is, since only the number left is checked.
    helper().persons().deleteAdvance(*march.first().id);
    EXPECT_EQ(helper().persons().getAdvancesMonth(2024, 3).size(), 2);
}

TEST_F(PersonQueriesTest, LeaveAndReviewsListedNewestFirstAndGroupedInFirstRowOrder)
{
    const qint64 a = addPerson(QStringLiteral("A"));
    const qint64 b = addPerson(QStringLiteral("B"));
    EXPECT_TRUE(helper().persons().getAllPerformanceReviewsGrouped().isEmpty());

    // Newest first, the four rows read a 2024-07, b 2024-06, a 2024-01, b 2023-03. The persons
    // alternate, so grouping has to gather rows that are not next to each other, and a group takes
    // its place from its newest row.
    helper().persons().insertLeaveRecord(LeaveRecord(a, LeaveType::yillik, 20240101, 20240105));
    helper().persons().insertLeaveRecord(LeaveRecord(b, LeaveType::mazeret, 20240601, 20240601));
    const qint64 newest = helper().persons().insertLeaveRecord(
        LeaveRecord(a, LeaveType::raporlu, 20240701, 20240703));
    helper().persons().insertLeaveRecord(LeaveRecord(b, LeaveType::yillik, 20230301, 20230310));

    QList<qint64> starts;
    for (const LeaveRecord& r : helper().persons().getLeaveRecords(a))
        starts.append(r.startYmd);
    EXPECT_EQ(starts, (QList<qint64>{20240701, 20240101}));

    const auto leave = helper().persons().getAllLeaveRecordsGrouped();
    ASSERT_EQ(leave.size(), 2);
    EXPECT_EQ(leave[0].first, a);  // a's 2024-07 row comes first
    EXPECT_EQ(leave[0].second.size(), 2);
    EXPECT_EQ(leave[1].first, b);
    EXPECT_EQ(leave[1].second.first().startYmd, 20240601);
    EXPECT_EQ(leave[1].second.last().startYmd, 20230301);

    helper().persons().deleteLeaveRecord(newest);
    EXPECT_EQ(helper().persons().getLeaveRecords(a).size(), 1);

    // Newest first, the reviews read b 2024/2, b 2024/1, a 2023/4, b 2023/3. Here b leads although
    // a was stored first, so the groups cannot be ordered by person id.
    helper().persons().insertPerformanceReview(PerformanceReview(b, 2024, 1, 3));
    helper().persons().insertPerformanceReview(PerformanceReview(a, 2023, 4, 5));
    const qint64 latest =
        helper().persons().insertPerformanceReview(PerformanceReview(b, 2024, 2, 4));
    helper().persons().insertPerformanceReview(PerformanceReview(b, 2023, 3, 2));

    QStringList periods;
    for (const PerformanceReview& r : helper().persons().getPerformanceReviews(b)) {
        periods.append(r.periodLabel());
    }
    // The year is sorted before the quarter: the third quarter of 2023 comes after the first of
    // 2024.
    EXPECT_EQ(periods, (QStringList{"Ç2 2024", "Ç1 2024", "Ç3 2023"}));
    const auto reviews = helper().persons().getAllPerformanceReviewsGrouped();
    ASSERT_EQ(reviews.size(), 2);
    EXPECT_EQ(reviews[0].first, b);
    EXPECT_EQ(reviews[0].second.size(), 3);
    EXPECT_EQ(reviews[1].first, a);

    helper().persons().deletePerformanceReview(latest);
    EXPECT_EQ(helper().persons().getPerformanceReviews(b).size(), 2);
}

// A person named by a row of every table that can name a person.
class PersonDeletion : public PersonQueriesTest {
protected:
    // The base SetUp runs first because the inserts below already need the database. Both persons
    // get the same rows, so a deletion that forgot to filter by person would show up in the rows
    // of the other one.
    void SetUp() override
    {
        PersonQueriesTest::SetUp();
        person = addPerson(QStringLiteral("Silinecek"), QStringLiteral("tedarikci"));
        other = addPerson(QStringLiteral("Kalacak"));
        for (const qint64 id : {person, other}) {
            // The last three of these tables, together with teklifler, make deleteEmployee refuse.
            // The rows in the other nine go with the person.
            for (const char* table :
                 {"leave_records", "performance_reviews", "zimmet_kayitlari", "attendance",
                  "advances", "onay_talepleri", "irsaliyeler", "salary_payments", "cari_mutabakat",
                  "cari_hareketleri", "cek_senet", "alis_faturalari"}) {
                insertRow(db(), QLatin1String(table), {{"employeeId", id}});
            }
            insertRow(db(), QStringLiteral("teklifler"), {{"customerId", id}});
            insertRow(db(), QStringLiteral("taseron_calisanlari"), {{"taseronEmployeeId", id}});
            for (const auto& [table, column] : kLinks) {
                insertRow(db(), table, {{column, id}});
            }
            for (const auto& [table, column] : kUntouched) {
                insertRow(db(), table, {{column, id}});
            }
        }
    }

    // Clears the four kinds of rows that make deleteEmployee refuse, for the person to be deleted
    // only. Without this call the cascade tests would stop at the first refusal.
    void removeFinancialHistory()
    {
        db().execute(QStringLiteral("DELETE FROM cari_hareketleri WHERE employeeId = ?"), {person});
        db().execute(QStringLiteral("DELETE FROM teklifler WHERE customerId = ?"), {person});
        db().execute(QStringLiteral("DELETE FROM cek_senet WHERE employeeId = ?"), {person});
        db().execute(QStringLiteral("DELETE FROM alis_faturalari WHERE employeeId = ?"), {person});
    }

    // Counts what the cascade must remove or unlink, plus the person's own row. The four blocking
    // tables and kUntouched are left out on purpose, so the number stays the same while a test
    // clears the blocking rows one kind at a time.
    qint64 rowsNaming(qint64 id)
    {
        qint64 total = 0;
        for (const char* table :
             {"leave_records", "performance_reviews", "zimmet_kayitlari", "attendance", "advances",
              "onay_talepleri", "irsaliyeler", "salary_payments", "cari_mutabakat"}) {
            total += count(db(),
                           QStringLiteral("SELECT COUNT(*) FROM %1 WHERE employeeId = ?")
                               .arg(QLatin1String(table)),
                           {id});
        }
        total += count(db(),
                       QStringLiteral("SELECT COUNT(*) FROM taseron_calisanlari WHERE "
                                      "taseronEmployeeId = ?"),
                       {id});
        for (const auto& [table, column] : kLinks) {
            // Table and column names cannot be bound as SQL parameters, so they go into the text;
            // the id is bound.
            total += count(
                db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column),
                {id});
        }
        total += count(db(), QStringLiteral("SELECT COUNT(*) FROM employees WHERE id = ?"), {id});
        return total;
    }

    // Table and column pairs where the deletion sets the column to NULL and keeps the row.
    const QList<std::pair<QString, QString>> kLinks = {
        {"documents", "employeeId"},      {"projects", "customerId"}, {"app_users", "employeeId"},
        {"vehicles", "assignedDriverId"}, {"tasks", "assignedTo"},    {"sozlesmeler", "employeeId"},
    };
    // Columns that go on holding the id of a deleted person. A table listed twice gets a separate
    // row for either column.
    const QList<std::pair<QString, QString>> kUntouched = {
        {"servis_talepleri", "customerId"},
        {"servis_talepleri", "teknisyenId"},
        {"ekipmanlar", "customerId"},
        {"satislar", "customerId"},
        {"satin_alma_talepleri", "supplierId"},
        {"projects", "managerId"},
        {"projects", "sefId"},
    };

    qint64 person = 0;
    qint64 other = 0;
};

TEST_F(PersonDeletion, GuardRefusesInItsOrderAndWritesNothing)
{
    // 9 own rows, one crew member, 6 links and the person
    const qint64 before = rowsNaming(person);
    ASSERT_EQ(before, 17);
    // All four causes are present at the start, so the message shows which one is checked first.
    // Clearing that cause after its refusal brings up the next, which fixes the order of the
    // checks.
    const struct {
        const char* label;
        const char* clear;
    } steps[] = {
        {"cari hareketi", "DELETE FROM cari_hareketleri WHERE employeeId = ?"},
        {"teklifi", "DELETE FROM teklifler WHERE customerId = ?"},
        {"çek/senedi", "DELETE FROM cek_senet WHERE employeeId = ?"},
        {"alış faturası", "DELETE FROM alis_faturalari WHERE employeeId = ?"},
    };
    for (const auto& step : steps) {
        try {
            helper().persons().deleteEmployee(person);
            ADD_FAILURE() << "deletion should be refused for " << step.label;
        } catch (const AppError& error) {
            EXPECT_EQ(error.message(), refusal(step.label)) << step.label;
        }
        EXPECT_EQ(rowsNaming(person), before) << step.label;
        db().execute(QString::fromLatin1(step.clear), {person});
    }
    // With the four causes gone the deletion goes through, although the rows of the other tables
    // are still there: none of them blocks it.
    EXPECT_NO_THROW(helper().persons().deleteEmployee(person));
}

TEST_F(PersonDeletion, CascadeRemovesOwnRowsClearsLinksAndLeavesTheRest)
{
    removeFinancialHistory();
    const qint64 otherBefore = rowsNaming(other);
    // These counts need not start at zero: the projects rows made for managerId and sefId, for
    // example, were inserted without a customerId.
    QList<qint64> unlinkedBefore;
    for (const auto& [table, column] : kLinks) {
        unlinkedBefore.append(count(
            db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(table, column)));
    }
    helper().persons().deleteEmployee(person);

    EXPECT_EQ(rowsNaming(person), 0);
    EXPECT_FALSE(helper().persons().getEmployeeById(person).has_value());
    // Walked by index because unlinkedBefore runs parallel to kLinks. That no row names the person
    // would also hold if the linked rows had been deleted; one more NULL than before shows that
    // the row was kept.
    for (qsizetype i = 0; i < kLinks.size(); ++i) {
        const auto& [table, column] = kLinks[i];
        EXPECT_EQ(
            count(db(),
                  QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL").arg(table, column)),
            unlinkedBefore[i] + 1)
            << table.toStdString() << " keeps its row without the person";
    }
    for (const auto& [table, column] : kUntouched) {
        EXPECT_EQ(
            count(db(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column),
                  {person}),
            1)
            << table.toStdString() << "." << column.toStdString() << " is left as it was";
    }
    EXPECT_EQ(rowsNaming(other), otherBefore);
    EXPECT_TRUE(helper().persons().getEmployeeById(other).has_value());
}

TEST_F(PersonDeletion, AFailureAnywhereInTheCascadeRollsEverythingBack)
{
    removeFinancialHistory();
    const qint64 before = rowsNaming(person);
    // A failing statement early, in the middle and at the very end of the cascade.
    const struct {
        const char* event;
        const char* table;
    } faults[] = {
        {"DELETE", "performance_reviews"},
        {"DELETE", "taseron_calisanlari"},
        {"UPDATE", "vehicles"},
        {"DELETE", "employees"},
    };
    for (const auto& fault : faults) {
        // RAISE(ABORT) undoes just the failing statement and leaves an open transaction as it is,
        // so the earlier steps come back only if deleteEmployee rolls back itself. The trigger
        // fires per row, which is why the person needs a row in the table concerned.
        db().executeScript(QStringLiteral("CREATE TRIGGER fault BEFORE %1 ON %2 BEGIN "
                                          "SELECT RAISE(ABORT, 'yazılamadı'); END;")
                               .arg(QLatin1String(fault.event), QLatin1String(fault.table)));
        try {
            helper().persons().deleteEmployee(person);
            ADD_FAILURE() << "the cascade should fail at " << fault.table;
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("yazılamadı")) << fault.table;
        }
        EXPECT_EQ(rowsNaming(person), before) << fault.table;
        // Dropped in each round so that the name can be used again and a single fault is active at
        // a time.
        db().executeScript(QStringLiteral("DROP TRIGGER fault;"));
    }
    // The same deletion now succeeds, so the failed attempts left nothing behind that would stop a
    // later one.
    helper().persons().deleteEmployee(person);
    EXPECT_EQ(rowsNaming(person), 0);
}
