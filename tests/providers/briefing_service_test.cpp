/*
 * Checks how facts about a firm become a ranked list of briefing items. Most tests build
 * BriefingInputs by hand, pass them to BriefingService::evaluate and compare the ordered titles
 * that come back; the span and count helpers are called directly. The last fixture fills a
 * database, loads an AppState and calls BriefingService::load, so stored rows must lead to titles
 * of the same kind. Dates are mostly built around the fixed kNow, and the tracked document type is
 * shared state that the fixtures set in SetUp.
 */
#include <QStringList>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "providers/app_state.h"
#include "services/notification_service.h"
#include "support/recording_notifier.h"
#include "providers/briefing_service.h"
#include "providers/tracked_types.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

constexpr qint64 kDay = 86400000;
// The last day of a 31-day month, a day number February does not have. The span test below depends
// on that.
const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));
const QString kTracked = QStringLiteral("Periyodik Muayene");

qint64 at(const QDateTime& t)
{
    return t.toMSecsSinceEpoch();
}

Employee worker(qint64 id)
{
    Employee e(QStringLiteral("Çalışan %1").arg(id), QStringLiteral("calisan"));
    e.id = id;
    return e;
}

ComplianceEngine::DocumentFacts document(qint64 personId, qint64 expiry)
{
    return {personId, kTracked, expiry};
}

// A task without an assignee can be late or due today but does not count as somebody's own, not
// even when authPersonId is unset as well.
TaskItem task(qint64 due, std::optional<qint64> assignedTo = {}, bool done = false)
{
    TaskItem t;
    t.title = QStringLiteral("iş");
    t.due = due;
    t.done = done;
    t.assignedTo = assignedTo;
    return t;
}

AttendanceEntry row(qint64 personId, qint64 ymd)
{
    AttendanceEntry e;
    e.employeeId = personId;
    e.ymd = ymd;
    return e;
}

// Inputs on which no rule fires: a fresh backup and nobody to watch.
BriefingInputs quiet(const QDateTime& now = kNow)
{
    BriefingInputs in;
    in.now = now;
    // Left unset, this field yields the item saying that no backup was ever taken, so inputs that
    // should stay quiet need an explicit 0.
    in.daysSinceBackup = 0;
    return in;
}

QStringList titles(const QList<BriefingItem>& items)
{
    QStringList out;
    for (const BriefingItem& item : items) {
        out.append(item.title);
    }
    return out;
}

}  // namespace

// Clears the tracked document type, which evaluate does not get through its inputs. With
// std::nullopt a person without documents raises no missing-document item, so the test that needs
// one sets the type itself.
class BriefingEvaluateTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        trackOnly(std::nullopt);
    }
};

// The inputs together yield 23 items. The expected order holds two rules at once: critical items
// lead and the info item for today's task comes last, while items of equal severity keep the order
// of the rules.
TEST_F(BriefingEvaluateTest, EveryRuleFiresCriticalFirstAndRuleOrderWithinASeverity)
{
    trackOnly(kTracked);
    // Not built by quiet(), so the backup age stays unset and brings up the item for no backup at
    // all.
    BriefingInputs in;
    in.now = kNow;
    in.persons = {worker(1), worker(2)};
    // Person 2 lacks the tracked type: one missing document.
    in.documents = {document(1, at(kNow) - kDay), document(1, at(kNow) + kDay)};
    in.authPersonId = 7;
    // The first task is a day late and assigned to 7, so it counts as overdue and again as an own
    // task. The second falls due at 12:00 today. The third is three days late but done, so the
    // overdue count stays at 1.
    in.tasks = {task(at(kNow) - kDay, 7), task(at(kNow) + 2 * 3600000),
                task(at(kNow) - 3 * kDay, std::nullopt, true)};
    // The latest row is from the 25th and today is the 31st, hence 6 days in the title.
    in.attendance = {row(1, 20250325)};
    in.expenseThisMonth = 2000;
    in.expenseLastMonth = 1000;
    in.overdueAccountCount = 2;
    in.overdueAccountTotal = 1500.5;
    in.cashCrisisDate = QDateTime(QDate(2025, 4, 5), QTime(12, 0));
    in.negativeLeaveCount = 1;
    in.lowReviewCount = 2;
    in.vehiclesExpired = 1;
    in.vehiclesDueSoon = 3;
    in.lostAssignments = 1;
    in.lowStock = 4;
    in.overdueCheques = 5;
    in.contractsPast = 1;
    in.contractsDueSoon = 2;
    in.taseronMissingPapers = 6;
    in.waitingPurchaseRequests = 1;
    in.maintenanceDue = 2;

    const QList<BriefingItem> items = BriefingService::evaluate(in);

    EXPECT_EQ(titles(items), QStringList({
                                 "1 belgenin süresi doldu",
                                 "1 görev gecikti",
                                 "1 görev sana atanmış (1 gecikti)",
                                 "Kasanız 5 gün içinde eksiye düşebilir",
                                 "1 araç/makinede süresi geçmiş muayene/sigorta var",
                                 "1 sözleşmenin yenileme/bitiş tarihi geçti",
                                 "1 belge yakında dolacak",
                                 "1 eksik zorunlu belge var",
                                 "Son 6 gündür puantaj işlenmedi",
                                 "Kasa giderleri geçen aya göre %100 arttı",
                                 "2 cari hesapta vadesi geçmiş borç var",
                                 "1 çalışanın izin bakiyesi negatif",
                                 "2 çalışanın son değerlendirme puanı düşük",
                                 "3 araç/makinede muayene/sigorta yakında doluyor",
                                 "1 zimmet kayıp olarak işaretli",
                                 "2 sözleşmenin yenileme/bitiş tarihi yakında geliyor",
                                 "6 taşeron çalışanının evrakı eksik",
                                 "1 satın alma talebi 7 gündür beklemede",
                                 "4 malzemede stok kritik seviyenin altında",
                                 "5 çek/senetin vadesi geçti",
                                 "2 ekipmanın periyodik bakım zamanı geldi",
                                 "Henüz hiç yedek alınmadı",
                                 "1 görev bugün bitiyor",
                             }));
    // Fatal on purpose of the indexes below, which go up to 22 and would read past the end of a
    // shorter list.
    ASSERT_EQ(items.size(), 23);
    EXPECT_EQ(items[2].severity, BriefingSeverity::critical);
    EXPECT_EQ(items[2].kind, "mine");
    EXPECT_EQ(items[4].target, "araclar");
    EXPECT_EQ(items[10].hint, "Toplam ₺1501 · Cari ekranından takip edebilirsin");
    EXPECT_EQ(items[21].target, "ayarlar");
    EXPECT_EQ(items[22].severity, BriefingSeverity::info);
    EXPECT_EQ(items[22].target, "ajanda");
}

TEST_F(BriefingEvaluateTest, NothingToSayGivesTheOneAllClearItemWithoutTarget)
{
    const QList<BriefingItem> items = BriefingService::evaluate(quiet());
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0], (BriefingItem{"ok", "Bugün için önemli bir şey yok",
                                      "Her şey yolunda görünüyor", BriefingSeverity::info, ""}));
}

// One limit of one rule. setUp changes inputs that start out quiet, and expected must list every
// title that results, in order.
struct BoundaryCase {
    const char* name;
    std::function<void(BriefingInputs&)> setUp;
    QStringList expected;
};

class BriefingBoundaryTest : public TestEnvironment,
                             public ::testing::WithParamInterface<BoundaryCase> {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        trackOnly(std::nullopt);
    }
};

TEST_P(BriefingBoundaryTest, GivesExactlyTheseTitles)
{
    BriefingInputs in = quiet();
    GetParam().setUp(in);
    QStringList got = titles(BriefingService::evaluate(in));
    // A case that fires nothing still gets the all-clear item. Taking it out lets such a case
    // expect an empty list while the comparison stays exact.
    got.removeAll(QStringLiteral("Bugün için önemli bir şey yok"));
    EXPECT_EQ(got, GetParam().expected);
}

namespace {
// Local midnight at the start of kNow's day, the edge between late and due today. It must stay
// below kNow in this file, because these constants are initialised in the order they are written.
const qint64 kToday = at(QDateTime(kNow.date(), QTime(0, 0)));

// Adds one worker because the attendance rule stays silent when there is nobody to enter. The rows
// are left to each case.
void onDay(BriefingInputs& in, int day)
{
    in.now = QDateTime(QDate(2025, 3, day), QTime(10, 0));
    in.persons = {worker(1)};
}
}  // namespace

// Several cases sit on either side of a limit. An expiry equal to now is "soon" and not yet
// expired, while one exactly 30 days ahead is outside the window. A task due at 00:00 today counts
// as today, one due at 00:00 tomorrow does not. With no attendance rows the month is left alone on
// the 2nd and reported on the 3rd. A backup 14 days old passes and one of 15 days is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, BriefingBoundaryTest,
    ::testing::Values(
        BoundaryCase{"DocumentExpiringExactlyNowIsExpiring",
                     [](BriefingInputs& in) { in.documents = {document(1, at(kNow))}; },
                     {"1 belge yakında dolacak"}},
        BoundaryCase{"DocumentAtNowPlusThirtyDaysIsNeither",
                     [](BriefingInputs& in) { in.documents = {document(1, at(kNow) + 30 * kDay)}; },
                     {}},
        BoundaryCase{"TaskDueAtMidnightIsToday",
                     [](BriefingInputs& in) { in.tasks = {task(kToday)}; },
                     {"1 görev bugün bitiyor"}},
        BoundaryCase{"TaskDueTomorrowMidnightIsNeither",
                     [](BriefingInputs& in) { in.tasks = {task(kToday + kDay)}; },
                     {}},
        BoundaryCase{"DoneTasksNeverCount",
                     [](BriefingInputs& in) { in.tasks = {task(kToday - kDay, {}, true)}; },
                     {}},
        BoundaryCase{"OwnTaskNotLateIsPlain",
                     [](BriefingInputs& in) {
                         in.authPersonId = 3;
                         in.tasks = {task(kToday + 2 * kDay, 3), task(kToday + 2 * kDay, 4)};
                     },
                     {"1 görev sana atanmış"}},
        BoundaryCase{"OneLateOwnTaskIsMarked",
                     [](BriefingInputs& in) {
                         in.authPersonId = 3;
                         // One millisecond before today's midnight is already late, so the task
                         // appears in the overdue item and also marks the own-task item.
                         in.tasks = {task(kToday - 1, 3)};
                     },
                     {"1 görev gecikti", "1 görev sana atanmış (1 gecikti)"}},
        BoundaryCase{"NoRowsOnTheSecond", [](BriefingInputs& in) { onDay(in, 2); }, {}},
        BoundaryCase{"NoRowsOnTheThird",
                     [](BriefingInputs& in) { onDay(in, 3); },
                     {"Bu ay hiç puantaj işlenmedi"}},
        BoundaryCase{"LastRowDayFiveOnDaySeven",
                     [](BriefingInputs& in) {
                         onDay(in, 7);
                         // 7 - 5 = 2 days without a row is still accepted. Person 9 is not in
                         // persons, so the rule does not ask whose row it is.
                         in.attendance = {row(9, 20250305)};
                     },
                     {}},
        BoundaryCase{"LastRowDayFiveOnDayEight",
                     [](BriefingInputs& in) {
                         onDay(in, 8);
                         // 8 - 5 = 3 days is reported. The older row stands last in the list, so
                         // the rule has to find the latest date: going by the last row would give
                         // 8 - 2 = 6.
                         in.attendance = {row(9, 20250305), row(9, 20250302)};
                     },
                     {"Son 3 gündür puantaj işlenmedi"}},
        BoundaryCase{"NoWorkerNoAttendanceItem",
                     [](BriefingInputs& in) {
                         onDay(in, 20);
                         in.persons[0].role = QStringLiteral("musteri");
                     },
                     {}},
        BoundaryCase{"ExpensesExactlyOnePointThreeTimes",
                     [](BriefingInputs& in) {
                         // 1300 / 1000 is exactly 1.3, and the rule needs more than that. In the
                         // next case last month is empty, so there is no ratio to form and no
                         // item.
                         in.expenseLastMonth = 1000;
                         in.expenseThisMonth = 1300;
                     },
                     {}},
        BoundaryCase{
            "NoExpenseLastMonth", [](BriefingInputs& in) { in.expenseThisMonth = 1300; }, {}},
        BoundaryCase{"RiseRoundsHalfAwayFromZero",
                     [](BriefingInputs& in) {
                         // A rise of 375 / 1000 is 37.5 percent, shown as 38.
                         in.expenseLastMonth = 1000;
                         in.expenseThisMonth = 1375;
                     },
                     {"Kasa giderleri geçen aya göre %38 arttı"}},
        BoundaryCase{"CrisisTodayOrEarlier",
                     [](BriefingInputs& in) {
                         in.cashCrisisDate = QDateTime(kNow.date(), {23, 0});
                     },
                     {"Kasanız bugün/yakında eksiye düşebilir"}},
        BoundaryCase{"BackupFourteenDays", [](BriefingInputs& in) { in.daysSinceBackup = 14; }, {}},
        BoundaryCase{"BackupFifteenDays",
                     [](BriefingInputs& in) { in.daysSinceBackup = 15; },
                     {"Son yedek 15 gün önce"}}),
    [](const ::testing::TestParamInfo<BoundaryCase>& info) { return info.param.name; });

// The span starts on the first of the previous month and runs on by today's day number less one.
// For 31 March that is 1 February plus 30 days; February 2025 has 28 days, so the end is 3 March
// and is not cut at the month's end.
TEST(BriefingSpans, LastMonthEndsOnTodaysNumberCountingOnPastTheMonthsEnd)
{
    const auto [from, to] = BriefingService::lastMonthSpan(kNow);
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(from), QDateTime(QDate(2025, 2, 1), QTime(0, 0)));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(to), QDateTime(QDate(2025, 3, 3), QTime(0, 0)));
    const auto [janFrom, janTo] =
        BriefingService::lastMonthSpan(QDateTime(QDate(2025, 1, 15), QTime(9, 0)));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(janFrom), QDateTime(QDate(2024, 12, 1), QTime(0, 0)));
    EXPECT_EQ(QDateTime::fromMSecsSinceEpoch(janTo), QDateTime(QDate(2024, 12, 15), QTime(0, 0)));
}

// Both helpers return a pair: first how many are past their date, then how many are due soon. An
// object with no dates counts in neither.
TEST(BriefingCounts, VehiclesCountOnceEachWayAndContractsPreferTheRenewalDate)
{
    const qint64 now = at(kNow);
    Vehicle both;
    both.inspectionExpiry = now - kDay;
    both.insuranceExpiry = now - 2 * kDay;
    // One date has passed and the other is exactly now, so this vehicle adds 1 to each count. The
    // vehicle above has two expired dates but adds only 1, which makes the expected pair 2 and 1.
    Vehicle mixed;
    mixed.inspectionExpiry = now - kDay;
    mixed.insuranceExpiry = now;
    Vehicle later;
    later.insuranceExpiry = now + 30 * kDay;
    EXPECT_EQ(BriefingService::countVehicles({both, mixed, later, Vehicle{}}, kNow),
              std::make_pair(2, 1));

    // The end date is a day past, but a renewal date decides when there is one, so this contract
    // is due soon and not past.
    Sozlesme renewed;
    renewed.endDate = now - kDay;
    renewed.renewalDate = now + 10 * kDay;
    Sozlesme ended;
    ended.endDate = now - kDay;
    EXPECT_EQ(BriefingService::countContracts({renewed, ended, Sozlesme{}}, kNow),
              std::make_pair(1, 1));
}

// Supplies what BriefingService::load needs beyond plain inputs. The AppState is created last,
// once the clock, the notification service and the repository are in place.
class BriefingLoadTest : public BriefingEvaluateTest {
protected:
    void SetUp() override
    {
        BriefingEvaluateTest::SetUp();
        clock = std::make_unique<FakeClock>(kNow);
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        // The state goes first, while the repository, the notification service and the clock are
        // still there. The base class ends its environment last.
        state.reset();
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        clock.reset();
        BriefingEvaluateTest::TearDown();
    }

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<AppState> state;
};

TEST_F(BriefingLoadTest, CountsWhatTheLocalDatabaseHolds)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 now = at(kNow);
    Employee ali(QStringLiteral("Ali"), QStringLiteral("calisan"));
    ali.startDate = at(QDateTime(QDate(2023, 1, 10), QTime(9, 0)));
    const qint64 aliId = *db.persons().insertEmployee(ali).id;
    const qint64 supplierId =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Demir"), QStringLiteral("tedarikci")))
             .id;
    // 15 days of annual leave against 14 earned; last year's leave does not count.
    db.persons().insertLeaveRecord(LeaveRecord(aliId, LeaveType::yillik, 20250301, 20250315));
    db.persons().insertLeaveRecord(LeaveRecord(aliId, LeaveType::yillik, 20241201, 20241231));
    PerformanceReview review;
    review.employeeId = aliId;
    review.year = 2025;
    review.quarter = 1;
    review.score = 2;
    db.persons().insertPerformanceReview(review);

    Vehicle truck;
    truck.name = QStringLiteral("Kamyon");
    truck.inspectionExpiry = now - kDay;
    db.service().insertVehicle(truck);
    ZimmetKaydi lost(aliId, QStringLiteral("Matkap"), 1, now - 10 * kDay, QString());
    lost.status = ZimmetDurumu::kayip;
    db.tasks().insertZimmetKaydi(lost);
    CekSenet cheque;
    cheque.employeeId = supplierId;
    cheque.amount = 100;
    cheque.dueDate = now - kDay;
    db.cari().insertCekSenet(cheque);

    CariHareket overdue;
    overdue.employeeId = supplierId;
    overdue.ts = now - 40 * kDay;
    // Only this movement is past its date. The hint checked at the end says 1200, so 1200.4 is
    // rounded and the 300 due in five days is left out.
    overdue.amount = 1200.4;
    overdue.dueDate = now - 10 * kDay;
    db.cari().insertCariHareket(overdue);
    CariHareket upcoming = overdue;
    upcoming.amount = 300;
    upcoming.dueDate = now + 5 * kDay;
    db.cari().insertCariHareket(upcoming);

    const qint64 bookId = db.cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    CashEntry lastMonth;
    lastMonth.bookId = bookId;
    lastMonth.amount = 1000;
    lastMonth.ts = at(QDateTime(QDate(2025, 2, 10), QTime(12, 0)));
    db.cash().insertCash(lastMonth);
    CashEntry beforeSpan = lastMonth;
    // An hour before last month's span begins on 1 February. If these 5000 were counted, last
    // month would stand at 6000 and the rise to 2000 would vanish.
    beforeSpan.ts = at(QDateTime(QDate(2025, 1, 31), QTime(23, 0)));
    beforeSpan.amount = 5000;
    db.cash().insertCash(beforeSpan);
    CashEntry thisMonth = lastMonth;
    thisMonth.ts = at(QDateTime(QDate(2025, 3, 20), QTime(12, 0)));
    thisMonth.amount = 2000;
    db.cash().insertCash(thisMonth);
    CashEntry income = thisMonth;
    income.isIncome = true;
    income.amount = 2500;
    db.cash().insertCash(income);

    valueOf(state->load());
    const QList<BriefingItem> items = valueOf(BriefingService::load(*state));
    SCOPED_TRACE(titles(items).join(QLatin1Char('|')).toStdString());

    // The books hold 2.500 in and 8.000 out: the cash is below zero today, not only in 5 days.
    EXPECT_EQ(titles(items), QStringList({
                                 "Kasanız bugün/yakında eksiye düşebilir",
                                 "1 araç/makinede süresi geçmiş muayene/sigorta var",
                                 "Bu ay hiç puantaj işlenmedi",
                                 "Kasa giderleri geçen aya göre %100 arttı",
                                 "1 cari hesapta vadesi geçmiş borç var",
                                 "1 çalışanın izin bakiyesi negatif",
                                 "1 çalışanın son değerlendirme puanı düşük",
                                 "1 zimmet kayıp olarak işaretli",
                                 "1 çek/senetin vadesi geçti",
                                 "Henüz hiç yedek alınmadı",
                             }));
    EXPECT_EQ(items[4].hint, QStringLiteral("Toplam ₺1200 · Cari ekranından takip edebilirsin"));
}
