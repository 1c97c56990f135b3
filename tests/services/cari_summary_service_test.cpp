/*
 * Checks the figures that CariSummaryService derives for one person from movements, cheques,
 * projects, progress payments, invoices and quotes. Most tests build small lists in memory and
 * pass them to evaluate together with the fixed instant kNow, so neither a database nor a clock
 * takes part. The last test instead stores records through DatabaseHelper under a FakeClock set to
 * that instant and calls load, which has to pick out one person's records first. Times are written
 * as offsets from kNowMs, so the expected values do not depend on the day the tests run.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include "db/database_helper.h"
#include "services/cari_summary_service.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

// Built in local time; kNowMs is derived from it, so both mean the same instant in whatever zone
// the tests run. Noon leaves room for a due time that is earlier on the same day.
const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));
const qint64 kNowMs = kNow.toMSecsSinceEpoch();
constexpr qint64 kDay = 86'400'000;

// A dueMs of nullopt gives an undated debt. The person id 1 has no effect on the figures, since
// evaluate is given no person to filter by.
CariHareket debt(double amount, std::optional<qint64> dueMs, qint64 ts = kNowMs - 10 * kDay)
{
    CariHareket h(1, CariHareketTuru::borc, amount, QString());
    h.ts = ts;
    h.dueDate = dueMs;
    return h;
}

CariHareket payment(double amount, qint64 ts)
{
    CariHareket h(1, CariHareketTuru::odeme, amount, QString());
    h.ts = ts;
    return h;
}

// Leaves all other inputs empty, so only the figures drawn from movements can differ from zero.
CariSummary ofMovements(const QList<CariHareket>& movements)
{
    return CariSummaryService::evaluate({}, {}, {}, movements, {}, {}, kNow);
}

TEST(CariSummaryService, NothingGivesZerosAndNoLastPayment)
{
    const CariSummary s = ofMovements({});
    EXPECT_EQ(s.balance, 0);
    EXPECT_EQ(s.overdue, 0);
    EXPECT_EQ(s.dueThisWeek, 0);
    EXPECT_EQ(s.chequeCount, 0);
    EXPECT_EQ(s.chequeTotal, 0);
    EXPECT_FALSE(s.lastPayment.has_value());
    EXPECT_EQ(s.openQuoteCount, 0);
    EXPECT_EQ(s.liveProjectCount, 0);
    EXPECT_EQ(s.pendingHakedis, 0);
}

// Balance is debts minus payments and may go negative: 30 - 80 = -50. Overdue takes debts due
// before now, lowered by payments but not below zero: 80 - 80 = 0. The week is half-open, from now
// up to but excluding now + 7 days, and payments do not reduce it.
TEST(CariSummaryService, MovementFiguresTable)
{
    struct Case {
        const char* name;
        QList<CariHareket> movements;
        double balance;
        double overdue;
        double dueThisWeek;
    };
    const Case cases[] = {
        {"due in three days and paid: this week is not netted",
         {debt(100, kNowMs + 3 * kDay), payment(100, kNowMs - kDay)},
         0,
         0,
         100},
        {"due exactly a week from now is out", {debt(100, kNowMs + 7 * kDay)}, 100, 0, 0},
        {"due a millisecond before the week ends is in",
         {debt(100, kNowMs + 7 * kDay - 1)},
         100,
         0,
         100},
        {"due exactly now counts this week, not overdue", {debt(40, kNowMs)}, 40, 0, 40},
        {"due earlier today, uncovered, is overdue only", {debt(80, kNowMs - 1)}, 80, 80, 0},
        {"due earlier today, covered", {debt(80, kNowMs - 1), payment(80, kNowMs)}, 0, 0, 0},
        {"undated debt is in neither", {debt(30, std::nullopt)}, 30, 0, 0},
        {"overpaid", {debt(30, kNowMs - kDay), payment(80, kNowMs)}, -50, 0, 0},
    };
    // Each check carries the row's name, and EXPECT lets the later rows run after a failure.
    for (const Case& c : cases) {
        const CariSummary s = ofMovements(c.movements);
        EXPECT_DOUBLE_EQ(s.balance, c.balance) << c.name;
        EXPECT_DOUBLE_EQ(s.overdue, c.overdue) << c.name;
        EXPECT_DOUBLE_EQ(s.dueThisWeek, c.dueThisWeek) << c.name;
    }
}

// The newest payment stands in the middle of the list, so taking the first or last entry would
// fail. The debt is newer than every payment and must not count.
TEST(CariSummaryService, LastPaymentIsTheLatestTimeStamp)
{
    const CariSummary s =
        ofMovements({payment(5, kNowMs - 3 * kDay), payment(5, kNowMs - kDay),
                     payment(5, kNowMs - 9 * kDay), debt(50, std::nullopt, kNowMs)});
    ASSERT_TRUE(s.lastPayment.has_value());
    EXPECT_EQ(s.lastPayment->toMSecsSinceEpoch(), kNowMs - kDay);
}

TEST(CariSummaryService, ChequesInThePortfolioOfEitherDirection)
{
    QList<CekSenet> cheques;
    // The constructor takes no status, so it is set afterwards.
    const auto add = [&cheques](CekSenetYon yon, CekSenetTuru tur, double amount,
                                CekSenetDurumu status) {
        CekSenet c(yon, tur, 1, amount, kNowMs, QString(), QString());
        c.status = status;
        cheques.append(c);
    };
    add(CekSenetYon::alinan, CekSenetTuru::cek, 100, CekSenetDurumu::portfoyde);
    add(CekSenetYon::verilen, CekSenetTuru::senet, 250, CekSenetDurumu::portfoyde);
    add(CekSenetYon::alinan, CekSenetTuru::cek, 1000, CekSenetDurumu::tahsilEdildi);
    add(CekSenetYon::alinan, CekSenetTuru::cek, 2000, CekSenetDurumu::karsiliksiz);
    add(CekSenetYon::verilen, CekSenetTuru::cek, 4000, CekSenetDurumu::iadeEdildi);
    // Only the two portfoyde rows count: 100 + 250 = 350. The other amounts differ enough that any
    // wrongly included one can be told from the total.
    const CariSummary s = CariSummaryService::evaluate(cheques, {}, {}, {}, {}, {}, kNow);
    EXPECT_EQ(s.chequeCount, 2);
    EXPECT_DOUBLE_EQ(s.chequeTotal, 350);
}

TEST(CariSummaryService, QuotesProjectsAndUninvoicedProgressPayments)
{
    const auto project = [](qint64 id, ProjectStatus status) {
        Project p(QStringLiteral("P%1").arg(id), 1);
        p.id = id;
        p.status = status;
        return p;
    };
    const auto hakedis = [](qint64 id, qint64 projectId, double amount) {
        Hakedis h(projectId, kNowMs, amount);
        h.id = id;
        return h;
    };
    const auto invoice = [](qint64 projectId, std::optional<qint64> hakedisId) {
        Fatura f(projectId, 1, kNowMs);
        f.hakedisId = hakedisId;
        return f;
    };
    const QList<Project> projects{
        project(1, ProjectStatus::aktif), project(2, ProjectStatus::tamamlandi),
        project(3, ProjectStatus::beklemede), project(4, ProjectStatus::iptal)};
    const QHash<qint64, QList<Hakedis>> hakedisler{
        {1, {hakedis(10, 1, 100), hakedis(11, 1, 200)}},
        {2, {hakedis(20, 2, 400)}},
        {3, {hakedis(30, 3, 800)}},
    };
    // Project 1 invoiced its 10; project 3's invoice points at project 2's payment, which
    // does not mark it for project 2; an invoice without a payment marks nothing.
    const QHash<qint64, QList<Fatura>> invoices{
        {1, {invoice(1, 10), invoice(1, std::nullopt)}},
        {3, {invoice(3, 20)}},
    };
    // Neither open nor open2 has its status touched, so the test relies on a newly built Teklif
    // counting as open.
    Teklif open(1, 500, kNowMs);
    Teklif accepted(1, 700, kNowMs);
    accepted.status = TeklifDurumu::kabulEdildi;
    Teklif open2(1, 50, kNowMs);
    const CariSummary s = CariSummaryService::evaluate({}, invoices, hakedisler, {}, projects,
                                                       {open, accepted, open2}, kNow);
    // Payment 10 drops out because its own project has invoiced it. Project 2 is finished and so
    // not live, yet its 400 still counts as pending.
    EXPECT_DOUBLE_EQ(s.pendingHakedis, 200 + 400 + 800);
    // ASSERT stops the test before the indexing below could run past a shorter list.
    ASSERT_EQ(s.liveProjectCount, 2);
    EXPECT_EQ(s.liveProjects[0].id, 1);
    EXPECT_EQ(s.liveProjects[1].id, 3);
    ASSERT_EQ(s.openQuoteCount, 2);
    EXPECT_EQ(s.openQuotes[0].amount, 500);
    EXPECT_EQ(s.openQuotes[1].amount, 50);
}

class CariSummaryLoadTest : public TestEnvironment {};

TEST_F(CariSummaryLoadTest, LoadKeepsOnlyThePersonsRecords)
{
    // Must exist before the inserts: the movements are built without a time, and the last payment
    // is expected at exactly kNowMs.
    FakeClock clock(kNow);
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 me = *db.persons().insertEmployee(Employee("Ayşe Kaya", "musteri")).id;
    const qint64 other = *db.persons().insertEmployee(Employee("Bora Tan", "musteri")).id;
    // Both people get the same kinds of record, but the payments differ. If the other person's
    // movements leaked in, the balance would be 200 - 31 = 169 instead of 100 - 30 = 70.
    for (const qint64 person : {me, other}) {
        CariHareket d(person, CariHareketTuru::borc, 100, QString());
        d.dueDate = kNowMs + 3 * kDay;
        db.cari().insertCariHareket(d);
        db.cari().insertCariHareket(
            CariHareket(person, CariHareketTuru::odeme, person == me ? 30 : 1, QString()));
        db.cari().insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, person, 75,
                                          kNowMs, QString(), QString()));
        db.trade().insertTeklif(Teklif(person, 10, kNowMs));
    }
    Project done(QStringLiteral("Bitti"), me);
    done.status = ProjectStatus::tamamlandi;
    // The progress payment needs the id given on insertion, so it is taken from the returned
    // project and not from done.
    const Project stored = db.projects().insertProject(done);
    db.projects().insertHakedis(Hakedis(*stored.id, kNowMs, 1250));
    const Project theirs = db.projects().insertProject(Project(QStringLiteral("Onların"), other));
    db.projects().insertHakedis(Hakedis(*theirs.id, kNowMs, 9));

    const CariSummary s = CariSummaryService::load(me);
    EXPECT_DOUBLE_EQ(s.balance, 70);
    EXPECT_DOUBLE_EQ(s.dueThisWeek, 100);
    EXPECT_EQ(s.chequeCount, 1);
    EXPECT_EQ(s.openQuoteCount, 1);
    EXPECT_EQ(s.liveProjectCount, 0);
    // A leak of the other person's payment would show as 1259.
    EXPECT_DOUBLE_EQ(s.pendingHakedis, 1250);
    ASSERT_TRUE(s.lastPayment.has_value());
    EXPECT_EQ(s.lastPayment->toMSecsSinceEpoch(), kNowMs);
}

}  // namespace
