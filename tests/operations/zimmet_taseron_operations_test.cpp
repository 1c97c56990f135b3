/*
 * Covers items handed to workers, the crews of subcontractor firms, and the month and leave
 * figures of a person. A fake clock stands at kNow, so times and the current year taken from it
 * can be compared exactly. Rows whose state the add operations would reset are inserted through
 * the repositories, and the operation under test then runs on them. Results are compared with the
 * stored rows, so a value returned but not written is noticed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/task_result.h"
#include "operations/client_records.h"
#include "operations/person_overview_operations.h"
#include "operations/taseron_operations.h"
#include "operations/zimmet_operations.h"
#include "operations/operations_fixture.h"
#include "support/fake_clock.h"

namespace {

// The time the fake clock shows, Wednesday 14 May 2025 at 10:00. Expected stamps and the current
// year of the leave test come from it.
const QDateTime kNow(QDate(2025, 5, 14), QTime(10, 0));

// Nine in the morning local time, an hour that differs from the clock's, so a picked day is not
// mistaken for the current time.
qint64 at(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(9, 0)).toMSecsSinceEpoch();
}

// Items handed to workers and the crews of subcontractor firms, on a real file.
class ZimmetTaseronOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        clock = std::make_unique<FakeClock>(kNow);
    }
    void TearDown() override
    {
        // The base is torn down while the fake clock is still in place; the clock goes last.
        OperationsFixture::TearDown();
        clock.reset();
    }
    // Inserts through the repository, because ZimmetOperations::add stores an item as held and
    // without a return day, and the tests also need lost and returned ones.
    static ZimmetKaydi stored(qint64 personId, const QString& name, ZimmetDurumu status,
                              qint64 assigned, std::optional<qint64> returned = std::nullopt)
    {
        ZimmetKaydi item(personId, name, 1, assigned, {});
        item.status = status;
        item.returnDate = returned;
        return db().tasks().insertZimmetKaydi(item);
    }
    // The repository lists items by person, so the row is searched for among that person's items.
    // Empty means that the person has no such item, for instance after a deletion.
    static std::optional<ZimmetKaydi> reread(qint64 personId, qint64 id)
    {
        for (const ZimmetKaydi& item : db().tasks().getZimmetKayitlari(personId)) {
            if (item.id == id) {
                return item;
            }
        }
        return std::nullopt;
    }

    // A pointer, so that the clock can start in SetUp and end in TearDown instead of living as
    // long as the fixture object.
    std::unique_ptr<FakeClock> clock;
};

TEST_F(ZimmetTaseronOperationsTest, ATypedQuantityIsAWholeNumberOfAtLeastOne)
{
    struct Case {
        const char* typed;
        std::optional<int> read;
    };
    // A blank field counts as one item, and spaces around a number are ignored. Anything but plain
    // digits is refused rather than rounded: 1.000 becomes neither 1 nor 1000, and two and a half
    // is refused with a comma as with a point.
    const Case cases[] = {
        {"", 1},
        {"   ", 1},
        {"3", 3},
        {" 12 ", 12},
        {"0", std::nullopt},
        {"-2", std::nullopt},
        {"2,5", std::nullopt},
        {"2.5", std::nullopt},
        {"üç", std::nullopt},
        {"1.000", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(ZimmetOperations::readQuantity(QString::fromUtf8(c.typed)), c.read);
    }
}

TEST_F(ZimmetTaseronOperationsTest, AStatusChangeSetsOrClearsTheReturnDay)
{
    const qint64 now = kNow.toMSecsSinceEpoch();
    const qint64 picked = at(2025, 4, 9);
    // from and fromDate describe the row before the change, to and chosen are passed to
    // changeStatus, and stored is the return day expected afterwards.
    struct Case {
        const char* name;
        ZimmetDurumu from;
        std::optional<qint64> fromDate;
        ZimmetDurumu to;
        std::optional<qint64> chosen;
        std::optional<qint64> stored;
    };
    // The new status decides first: an item held again has no return day, even though a day is
    // passed along. For a lost or returned item the chosen day is stored, and without one the
    // clock's time, 14 May 10:00, takes its place.
    const Case cases[] = {
        {"returned back to held loses its day", ZimmetDurumu::iadeEdildi, picked,
         ZimmetDurumu::zimmette, picked, std::nullopt},
        {"lost without a day is lost now", ZimmetDurumu::zimmette, std::nullopt,
         ZimmetDurumu::kayip, std::nullopt, now},
        {"returned on a picked day keeps it", ZimmetDurumu::zimmette, std::nullopt,
         ZimmetDurumu::iadeEdildi, picked, picked},
        {"returned then lost keeps the day", ZimmetDurumu::iadeEdildi, picked, ZimmetDurumu::kayip,
         picked, picked},
    };
    // The cases share one worker and item name, so the rows pile up and each is found again by its
    // id.
    const qint64 worker = person(QStringLiteral("Can Usta"), QStringLiteral("calisan"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZimmetKaydi item =
            stored(worker, QStringLiteral("Baret"), c.from, at(2025, 3, 3), c.fromDate);
        const ZimmetKaydi changed = valueOf(ZimmetOperations::changeStatus(item, c.to, c.chosen));
        EXPECT_EQ(changed.status, c.to);
        EXPECT_EQ(changed.returnDate, c.stored);
        const std::optional<ZimmetKaydi> row = reread(worker, *item.id);
        // The row is dereferenced next, so a missing one has to end the test here.
        ASSERT_TRUE(row);
        EXPECT_EQ(*row, changed);
    }
}

TEST_F(ZimmetTaseronOperationsTest, AnItemIsStoredHeldTrimmedAndRefusedWithoutNameOrCount)
{
    const qint64 worker = person(QStringLiteral("Can Usta"), QStringLiteral("calisan"));
    // The spaces, the lost status and the return day are all things add has to put right: a new
    // item starts out as held, whatever the caller filled in.
    ZimmetKaydi typed(worker, QStringLiteral("  Baret "), 2, at(2025, 5, 1),
                      QStringLiteral(" sarı "));
    typed.status = ZimmetDurumu::kayip;
    typed.returnDate = at(2025, 5, 2);
    const ZimmetKaydi item = valueOf(ZimmetOperations::add(typed));
    ASSERT_TRUE(item.id);
    // The returned item equals the row, so the field checks that follow hold for what was stored
    // too.
    EXPECT_EQ(reread(worker, *item.id), item);
    EXPECT_EQ(item.itemName, QStringLiteral("Baret"));
    EXPECT_EQ(item.note, QStringLiteral("sarı"));
    EXPECT_EQ(item.status, ZimmetDurumu::zimmette);
    EXPECT_EQ(item.returnDate, std::nullopt);
    EXPECT_EQ(item.createdAt, kNow.toMSecsSinceEpoch());

    // Each copy breaks a single rule, so the message shows which check refused it. The count of 1
    // afterwards is the first item alone.
    ZimmetKaydi none = typed;
    none.quantity = 0;
    EXPECT_EQ(failureOf(ZimmetOperations::add(none)), ZimmetOperations::kQuantityMessage);
    ZimmetKaydi blank = typed;
    blank.itemName = QStringLiteral("  ");
    EXPECT_EQ(failureOf(ZimmetOperations::add(blank)), ZimmetOperations::kNameMessage);
    EXPECT_EQ(count(QStringLiteral("zimmet_kayitlari")), 1);

    // An item deleted meanwhile is not written back by a status change.
    valueOf(ZimmetOperations::remove(*item.id));
    EXPECT_EQ(failureOf(ZimmetOperations::changeStatus(item, ZimmetDurumu::kayip, std::nullopt)),
              QStringLiteral("Kayıt bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("zimmet_kayitlari")), 0);
}

TEST_F(ZimmetTaseronOperationsTest, TheWorkersItemsAreOneReadOnTheReaderInTheWorkersOrder)
{
    // Ayşe is stored before Bora but passed after him, so a result in the caller's order can be
    // told from one in storage or name order.
    Employee ayse(QStringLiteral("Ayşe"), QStringLiteral("calisan"));
    ayse = db().persons().insertEmployee(ayse);
    Employee bora(QStringLiteral("Bora"), QStringLiteral("calisan"));
    bora = db().persons().insertEmployee(bora);
    Employee firm(QStringLiteral("Kalıp Ltd"), QStringLiteral("tedarikci"));
    firm = db().persons().insertEmployee(firm);
    const ZimmetKaydi lost = stored(*bora.id, QStringLiteral("Matkap"), ZimmetDurumu::kayip,
                                    at(2025, 1, 1), at(2025, 2, 1));
    const ZimmetKaydi oldHeld =
        stored(*bora.id, QStringLiteral("Baret"), ZimmetDurumu::zimmette, at(2025, 1, 5));
    const ZimmetKaydi newHeld =
        stored(*bora.id, QStringLiteral("Eldiven"), ZimmetDurumu::zimmette, at(2025, 3, 5));
    // The firm is passed in as well and even holds an item, but it is no worker and must not
    // appear in the result.
    stored(*firm.id, QStringLiteral("Yelek"), ZimmetDurumu::zimmette, at(2025, 3, 5));

    // The reader may have been used before, so only the difference counts: three persons have to
    // cost one read, not one each.
    const int readsBefore = db().reader().readCount();
    const ZimmetOperations::ByWorker byWorker =
        valueOf(ZimmetOperations::byWorker({bora, firm, ayse}));
    EXPECT_EQ(db().reader().readCount(), readsBefore + 1);
    // Two entries for three persons: the firm is left out, while Ayşe stays in with an empty list.
    ASSERT_EQ(byWorker.size(), 2);
    EXPECT_EQ(byWorker[0].first, *bora.id);
    // The items come by assignment day, newest first: 5 March, 5 January, 1 January. That is the
    // reverse of the order in which they were stored.
    EXPECT_EQ(byWorker[0].second, (QList<ZimmetKaydi>{newHeld, oldHeld, lost}));
    EXPECT_EQ(byWorker[1].first, *ayse.id);
    EXPECT_TRUE(byWorker[1].second.isEmpty());
    EXPECT_EQ(ZimmetOperations::activeCount(byWorker[0].second), 2);
    EXPECT_EQ(ZimmetOperations::lostCount(byWorker[0].second), 1);
}

TEST_F(ZimmetTaseronOperationsTest, ACrewMemberStartsWithoutPapersAndTheToggleIsStoredEachTime)
{
    const qint64 firm = person(QStringLiteral("Kalıp Ltd"), QStringLiteral("tedarikci"));
    // The papers flag and the note are filled in on purpose: add has to clear both, and trim the
    // name and the job.
    TaseronCalisani typed(firm, QStringLiteral(" Hasan Demir "), QStringLiteral(" Kalıpçı "), true,
                          QStringLiteral("not"));
    const TaseronCalisani member = valueOf(TaseronOperations::add(typed));
    ASSERT_TRUE(member.id);
    EXPECT_EQ(member.fullName, QStringLiteral("Hasan Demir"));
    EXPECT_EQ(member.gorev, QStringLiteral("Kalıpçı"));
    EXPECT_FALSE(member.belgelerTam);
    EXPECT_TRUE(member.note.isEmpty());
    EXPECT_EQ(db().tasks().getTaseronCalisanlari(firm), QList<TaseronCalisani>{member});

    // Each toggle gets the record the previous call returned. After two of them the member equals
    // the first one in all compared fields, so the toggle changed nothing besides the flag.
    const TaseronCalisani once = valueOf(TaseronOperations::togglePapers(member));
    EXPECT_TRUE(once.belgelerTam);
    EXPECT_TRUE(db().tasks().getTaseronCalisanlari(firm).value(0).belgelerTam);
    const TaseronCalisani twice = valueOf(TaseronOperations::togglePapers(once));
    EXPECT_EQ(twice, member);
    EXPECT_EQ(db().tasks().getTaseronCalisanlari(firm), QList<TaseronCalisani>{member});

    EXPECT_EQ(failureOf(TaseronOperations::add(TaseronCalisani(firm, QStringLiteral(" "), {}))),
              TaseronOperations::kNameMessage);
    valueOf(TaseronOperations::remove(*member.id));
    // member still carries the id of the removed row; the toggle fails and the count shows that it
    // was not inserted again.
    EXPECT_EQ(failureOf(TaseronOperations::togglePapers(member)),
              QStringLiteral("Kayıt bulunamadı; silinmiş olabilir."));
    EXPECT_EQ(count(QStringLiteral("taseron_calisanlari")), 0);
}

TEST_F(ZimmetTaseronOperationsTest, TheCrewsAreGroupedByFirmInStorageOrder)
{
    const qint64 a = person(QStringLiteral("A Yapı"), QStringLiteral("tedarikci"));
    const qint64 b = person(QStringLiteral("B Yapı"), QStringLiteral("tedarikci"));
    // Inserted through the repository, because add would clear the papers flag set for Zeki.
    const qint64 z =
        db().tasks().insertTaseronCalisani(TaseronCalisani(a, QStringLiteral("Zeki"), {}, true));
    const qint64 h =
        db().tasks().insertTaseronCalisani(TaseronCalisani(b, QStringLiteral("Hasan"), {}));
    const qint64 c =
        db().tasks().insertTaseronCalisani(TaseronCalisani(a, QStringLiteral("Cem"), {}));
    const auto crews = valueOf(TaseronOperations::crews());
    QList<qint64> ofA;
    for (const TaseronCalisani& member : crews.value(a)) {
        ofA.append(*member.id);
    }
    // Zeki comes before Cem as he was stored first; by name it would be the other way round. Hasan
    // of the other firm, stored between them, does not split the group.
    EXPECT_EQ(ofA, (QList<qint64>{z, c}));
    EXPECT_EQ(crews.value(b).size(), 1);
    EXPECT_EQ(crews.value(b).value(0).id, h);
    // Zeki has his papers and Cem does not, so one is missing.
    EXPECT_EQ(TaseronOperations::missingPapers(crews.value(a)), 1);
}

TEST_F(ZimmetTaseronOperationsTest, AClientIsRefusedEveryWriteOfBothAreas)
{
    const qint64 worker = person(QStringLiteral("Can Usta"), QStringLiteral("calisan"));
    // The item and the member are stored while writing is still allowed, so the refused changes
    // and deletions below aim at rows that exist.
    const ZimmetKaydi item =
        stored(worker, QStringLiteral("Baret"), ZimmetDurumu::zimmette, at(2025, 3, 3));
    const qint64 firm = person(QStringLiteral("Kalıp Ltd"), QStringLiteral("tedarikci"));
    const TaseronCalisani member = valueOf(TaseronOperations::add(
        TaseronCalisani(firm, QStringLiteral("Hasan"), QStringLiteral("Usta"))));
    becomeClient(QStringLiteral("patron"));

    EXPECT_EQ(failureOf(ZimmetOperations::add(
                  ZimmetKaydi(worker, QStringLiteral("Eldiven"), 1, at(2025, 5, 1), {}))),
              ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(ZimmetOperations::changeStatus(item, ZimmetDurumu::kayip, std::nullopt)),
              ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(ZimmetOperations::remove(*item.id)), ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(TaseronOperations::add(TaseronCalisani(firm, QStringLiteral("Cem"), {}))),
              ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(TaseronOperations::togglePapers(member)), ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(TaseronOperations::remove(*member.id)), ClientRecords::kRefusal);
    // The office's file, this same one, is as it was.
    EXPECT_EQ(reread(worker, *item.id), item);
    // The comparison with the full list shows three things at once: Cem was not added, Hasan was
    // not removed, and his papers flag did not turn.
    EXPECT_EQ(db().tasks().getAllTaseronCalisanlari(), QList<TaseronCalisani>{member});
}

TEST_F(ZimmetTaseronOperationsTest, TheMonthCountsFullHalfAndAbsentDaysAlone)
{
    const qint64 worker = person(QStringLiteral("Can Usta"), QStringLiteral("calisan"));
    // Two full days, one half day and one absence, followed by four other statuses that must not
    // enter any of the three counts.
    const AttendanceStatus statuses[] = {
        AttendanceStatus::tamGun,     AttendanceStatus::tamGun,      AttendanceStatus::yarimGun,
        AttendanceStatus::gelmedi,    AttendanceStatus::izinli,      AttendanceStatus::raporlu,
        AttendanceStatus::resmiTatil, AttendanceStatus::haftaTatili,
    };
    int day = 1;
    for (const AttendanceStatus status : statuses) {
        // The day is stored as a number in the form yyyymmdd: 20250500 plus 1 gives 20250501, and
        // the eight statuses fill 1 to 8 May.
        db().persons().setAttendance(AttendanceEntry(worker, 20250500 + day++, status, 0));
    }
    // Another month and another person count in neither.
    db().persons().setAttendance(AttendanceEntry(worker, 20250430, AttendanceStatus::gelmedi, 0));
    const qint64 other = person(QStringLiteral("Ali"), QStringLiteral("calisan"));
    db().persons().setAttendance(AttendanceEntry(other, 20250502, AttendanceStatus::tamGun, 0));

    // The date only picks the month, so 14 May covers all of May. The absence on 30 April would
    // make the last count 2, and the other person's full day would make the first one 3.
    EXPECT_EQ(valueOf(PersonOverviewOperations::monthAttendance(worker, QDate(2025, 5, 14))),
              (PersonOverviewOperations::MonthCounts{2, 1, 1}));
    // A month without entries is a successful result of zeros, not a failure.
    EXPECT_EQ(valueOf(PersonOverviewOperations::monthAttendance(other, QDate(2025, 6, 1))),
              (PersonOverviewOperations::MonthCounts{0, 0, 0}));
}

TEST_F(ZimmetTaseronOperationsTest, TheLeaveBalanceCountsOnlyLeaveStartingThisYear)
{
    Employee worker(QStringLiteral("Can Usta"), QStringLiteral("calisan"));
    // Four full years of service: 14 days.
    worker.startDate = at(2021, 2, 1);
    // The insert returns the record with its id, which the leave records and the balance need.
    worker = db().persons().insertEmployee(worker);
    // Starts on 30 December 2024, so none of it counts for 2025, not even the days from 1 to 3
    // January.
    db().persons().insertLeaveRecord(
        LeaveRecord(*worker.id, LeaveType::yillik, 20241230, 20250103));
    // Both ends count, so 3 to 5 March makes three days.
    db().persons().insertLeaveRecord(
        LeaveRecord(*worker.id, LeaveType::yillik, 20250303, 20250305));
    // Leave of another type: it falls in this year but does not use up the yearly days, otherwise
    // the result would be 4.
    db().persons().insertLeaveRecord(
        LeaveRecord(*worker.id, LeaveType::mazeret, 20250401, 20250401));
    // Fourteen days earned and three used, with the current year, 2025, taken from the fake clock.
    EXPECT_EQ(valueOf(PersonOverviewOperations::leaveBalance(worker)), (LeaveBalance{14, 3}));
}

}  // namespace
