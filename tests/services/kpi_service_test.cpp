/*
 * Checks the figures of KpiService along two ways in: load, which gathers its inputs from a real
 * database file, and evaluate, which works on a KpiInputs filled in memory. The load tests write
 * rows through DatabaseHelper, unwrap the snapshot with valueOf and compare it with sums worked
 * out by hand. They depend on the fake clock and the Istanbul zone of the fixture, while the
 * evaluate tests carry their moment in the inputs and need neither.
 */
#include <gtest/gtest.h>

#include <QCoroTask>

#include <memory>

#include "data/task_result.h"
#include "db/database_helper.h"
#include "services/kpi_service.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/test_environment.h"

namespace {

constexpr qint64 kKpiDayMs = 86400000;

// Sets the id by hand: these people are not inserted in a database, and evaluate matches a balance
// to its person by that id.
Employee kpiPerson(qint64 id, const char* name, const char* role)
{
    Employee person(QString::fromUtf8(name), QString::fromUtf8(role));
    person.id = id;
    return person;
}

// Direction, status, amount and due date are what the cheque figures depend on, so the rest is
// fixed. The constructor takes no status, hence the assignment afterwards.
CekSenet paper(CekSenetYon yon, CekSenetDurumu status, double amount, qint64 dueDate)
{
    CekSenet p(yon, CekSenetTuru::cek, 1, amount, dueDate, {}, {});
    p.status = status;
    return p;
}

// The figures of a firm on a real database file, at a fixed moment in Istanbul.
class KpiServiceTest : public TestEnvironment {
protected:
    // The clock starts after the environment and TearDown releases it before the environment, the
    // reverse order. Holding it by pointer lets it end there and not with the fixture object.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(kNow);
    }
    void TearDown() override
    {
        clock.reset();
        TestEnvironment::TearDown();
    }

    // Returns the new row's id, which entry needs as its link. The flag decides whether the book's
    // entries add to bankTotal or to cashTotal.
    static qint64 book(const char* name, bool isBank)
    {
        CashBook b{QString::fromUtf8(name)};
        b.isBank = isBank;
        return DatabaseHelper::instance().cash().insertCashBook(b);
    }
    // The amount has no sign and income gives the direction: an expense of 30 is entry(id, 30,
    // false, ts). The time is overwritten after construction to place the entry on an exact
    // millisecond.
    static void entry(qint64 bookId, double amount, bool income, qint64 ts)
    {
        CashEntry e(bookId, amount, income, QStringLiteral("x"));
        e.ts = ts;
        DatabaseHelper::instance().cash().insertCash(e);
    }

    // Must stay declared above kNow: members are built in order of declaration, and kNow is a
    // local date and time whose epoch value depends on the zone in force.
    const LocalTimeZone zone{"Europe/Istanbul"};
    const QDateTime kNow{QDate(2025, 5, 15), QTime(12, 0)};
    std::unique_ptr<FakeClock> clock;
};

// Three rules of time meet on the same entries: a window measured in milliseconds, buckets by
// calendar month, and totals without any date limit. Each amount is chosen so that a wrongly
// counted entry shows in the sum.
TEST_F(KpiServiceTest, ThirtyDaysCountToTheMillisecondAndMonthsByCalendarOffset)
{
    const qint64 nowMs = kNow.toMSecsSinceEpoch();
    const qint64 cash = book("Merkez Kasa", false);
    const qint64 bank = book("Ziraat", true);
    // Exactly 30 days old counts; the finest step older (stored times are milliseconds) does not.
    entry(cash, 100, true, nowMs - KpiService::kWindowMs);
    // Out of income30d by one millisecond, this 1000 still lands in the April bucket and in
    // cashTotal.
    entry(cash, 1000, true, nowMs - KpiService::kWindowMs - 1);
    // Next month: in the 30 days, in no month.
    entry(bank, 50, false, QDateTime(QDate(2025, 6, 2), QTime(9, 0)).toMSecsSinceEpoch());
    // 31 December seen on 15 May is five months back (bucket 0); 30 November is six.
    entry(bank, 7, true, QDateTime(QDate(2024, 12, 31), QTime(23, 0)).toMSecsSinceEpoch());
    // Six buckets run from 0 for December to 5 for May, so the 9 has no month and reaches
    // bankTotal alone.
    entry(bank, 9, true, QDateTime(QDate(2024, 11, 30), QTime(10, 0)).toMSecsSinceEpoch());
    // Half past the middle of the window, 14.5 days back, and the first instant of May: counted in
    // expense30d and in the last bucket.
    entry(cash, 30, false, QDateTime(QDate(2025, 5, 1), QTime(0, 0)).toMSecsSinceEpoch());
    // The months' edges: the first instant of December is in, the last of November out; the
    // last instant of May is this month's (and, being ahead, in the 30 days).
    const qint64 december = QDateTime(QDate(2024, 12, 1), QTime(0, 0)).toMSecsSinceEpoch();
    entry(bank, 3, true, december);
    entry(bank, 5, true, december - 1);
    entry(bank, 11, true, QDateTime(QDate(2025, 6, 1), QTime(0, 0)).toMSecsSinceEpoch() - 1);

    const KpiSnapshot s = valueOf(KpiService::load({}, {}));
    EXPECT_DOUBLE_EQ(s.income30d, 100 + 11);
    EXPECT_DOUBLE_EQ(s.expense30d, 50 + 30);
    // The totals take entries of any date: 1070 in cash, and -15 in the bank, since the June
    // expense of 50 already counts against the 35 of income.
    EXPECT_DOUBLE_EQ(s.cashTotal, 100 + 1000 - 30);
    EXPECT_DOUBLE_EQ(s.bankTotal, -50 + 7 + 9 + 3 + 5 + 11);
    // Dec, Jan, Feb, Mar, Apr, May. The two April entries are 15 April 12:00 and a hair before.
    const std::array<double, 6> income{7 + 3, 0, 0, 0, 1100, 11};
    const std::array<double, 6> expense{0, 0, 0, 0, 0, 30};
    EXPECT_EQ(s.monthlyIncome, income);
    EXPECT_EQ(s.monthlyExpense, expense);
}

// An empty database must give a complete snapshot of zeros, not a failure.
TEST_F(KpiServiceTest, NoBooksGiveZerosEverywhere)
{
    const KpiSnapshot s = valueOf(KpiService::load({}, {}));
    EXPECT_EQ(s.cashTotal, 0);
    EXPECT_EQ(s.bankTotal, 0);
    EXPECT_EQ(s.income30d, 0);
    EXPECT_EQ(s.expense30d, 0);
    // The extra parentheses keep the comma of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ(s.monthlyIncome, (std::array<double, 6>{}));
    EXPECT_EQ(s.monthlyExpense, (std::array<double, 6>{}));
    // The statuses have their entries even without a project, so a reader finds four keys at zero.
    EXPECT_EQ(s.projectsByStatus.size(), 4);
    // With nothing decided the rate would be 0 / 0; an empty optional keeps that apart from a real
    // rate of zero.
    EXPECT_FALSE(s.quoteAcceptanceRate.has_value());
}

// Rows of three modules go in through their own repositories, then one load must find them. The
// expected stock count fits a strict comparison of quantity with level: 0 < 0 no, 10 < 10 no, 0 <
// 5 yes, which makes 1.
TEST_F(KpiServiceTest, CriticalStockLostAssignmentsAndOverdueDebtsAreReadFromTheFile)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    StokMalzeme never(QStringLiteral("Kum"));
    never.criticalLevel = 0;
    db.stock().insertStokMalzeme(never);
    StokMalzeme atLevel(QStringLiteral("Çimento"));
    atLevel.criticalLevel = 10;
    // The id comes from the returned record, and the movement below needs it to bring this
    // material to exactly its level of 10.
    const qint64 cement = *db.stock().insertStokMalzeme(atLevel).id;
    db.stock().insertStokHareket(
        StokHareket(cement, kNow.toMSecsSinceEpoch(), StokHareketTuru::giris, 10, {}));
    StokMalzeme below(QStringLiteral("Demir"));
    below.criticalLevel = 5;
    db.stock().insertStokMalzeme(below);

    const Employee ali =
        db.persons().insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")));
    ZimmetKaydi lost(*ali.id, QStringLiteral("Matkap"), 1, kNow.toMSecsSinceEpoch(), {});
    // Set before the insert; the second assignment keeps its default status and must stay out of
    // the count.
    lost.status = ZimmetDurumu::kayip;
    db.tasks().insertZimmetKaydi(lost);
    db.tasks().insertZimmetKaydi(
        ZimmetKaydi(*ali.id, QStringLiteral("Baret"), 1, kNow.toMSecsSinceEpoch(), {}));

    const Employee nur =
        db.persons().insertEmployee(Employee(QStringLiteral("Nur"), QStringLiteral("musteri")));
    CariHareket debt(*nur.id, CariHareketTuru::borc, 500, {});
    // Entered 40 days ago and due 10 days ago, so it is late at kNow. The later payment of 200
    // lowers what is still overdue from 500 to 300 and does not remove the debt from the count.
    debt.ts = kNow.toMSecsSinceEpoch() - 40 * kKpiDayMs;
    debt.dueDate = kNow.toMSecsSinceEpoch() - 10 * kKpiDayMs;
    db.cari().insertCariHareket(debt);
    CariHareket paid(*nur.id, CariHareketTuru::odeme, 200, {});
    paid.ts = kNow.toMSecsSinceEpoch() - 5 * kKpiDayMs;
    db.cari().insertCariHareket(paid);

    const KpiSnapshot s = valueOf(KpiService::load(db.persons().getEmployees(), {}));
    EXPECT_EQ(s.criticalStockCount, 1);
    EXPECT_EQ(s.lostZimmetCount, 1);
    EXPECT_EQ(s.overdueCount, 1);
    EXPECT_DOUBLE_EQ(s.overdueTotal, 300);
    EXPECT_DOUBLE_EQ(s.receivables, 300);

    // Left out, the balances are not even read.
    const KpiSnapshot client = valueOf(KpiService::load(db.persons().getEmployees(), {false}));
    EXPECT_EQ(client.receivables, 0);
    EXPECT_TRUE(client.topDebtors.isEmpty());
    // The overdue figures survive the switch because evaluate takes them from dueAmounts, an input
    // separate from the balances.
    EXPECT_DOUBLE_EQ(client.overdueTotal, 300);
}

struct BalanceCase {
    const char* name;
    const char* role;
    double balance;
    double receivables;
    double payables;
};

class KpiBalanceTest : public ::testing::TestWithParam<BalanceCase> {};

// The sign of a balance and the role of its person together decide the side it counts on. A
// customer's positive balance is a receivable and a supplier's a payable.
TEST_P(KpiBalanceTest, CountsOnlyWhatACustomerOrSupplierOwesOrIsOwed)
{
    const BalanceCase& c = GetParam();
    KpiInputs in;
    in.now = QDateTime(QDate(2025, 5, 15), QTime(12, 0));
    in.persons = {kpiPerson(1, c.name, c.role)};
    // The second balance must reach neither sum; if it did, the customer case would give 5800 and
    // not 800.
    in.cariBalances = {{1, c.balance}, {99, 5000}};  // 99: no such person
    const KpiSnapshot s = KpiService::evaluate(in);
    EXPECT_DOUBLE_EQ(s.receivables, c.receivables);
    EXPECT_DOUBLE_EQ(s.payables, c.payables);
    EXPECT_EQ(s.topDebtors.size(), c.receivables > 0 ? 1 : 0);
}

// A balance of 0.005 is treated as settled, and a customer at -250 appears on neither side. Other
// roles are ignored whatever the amount. The last argument names the tests, so the names must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Balances, KpiBalanceTest,
                         ::testing::Values(BalanceCase{"tiny", "musteri", 0.005, 0, 0},
                                           BalanceCase{"negative", "musteri", -250, 0, 0},
                                           BalanceCase{"customer", "musteri", 800, 800, 0},
                                           BalanceCase{"supplier", "tedarikci", 1000, 0, 1000},
                                           BalanceCase{"other", "diger", 700, 0, 0},
                                           BalanceCase{"worker", "calisan", 700, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two balances of 700 check that equal amounts are both kept: a list keyed by amount would
// lose one and let 200 in.
TEST(KpiEvaluate, SevenDebtorsKeepTheFiveLargestLargestFirst)
{
    KpiInputs in;
    in.now = QDateTime(QDate(2025, 5, 15), QTime(12, 0));
    const double balances[] = {300, 700, 100, 900, 500, 700, 200};
    for (int i = 0; i < 7; ++i) {
        in.persons.append(kpiPerson(i + 1, "m", "musteri"));
        in.cariBalances.insert(i + 1, balances[i]);
    }
    const KpiSnapshot s = KpiService::evaluate(in);
    ASSERT_EQ(s.topDebtors.size(), 5);
    QList<double> shown;
    for (const auto& debtor : s.topDebtors) {
        shown.append(debtor.second);
    }
    EXPECT_EQ(shown, QList<double>({900, 700, 700, 500, 300}));
    // The sum covers the seven debtors, not just the five listed, which would give 3100.
    EXPECT_DOUBLE_EQ(s.receivables, 3400);
}

TEST(KpiEvaluate, ChequesQuotesAndProjects)
{
    KpiInputs in;
    in.now = QDateTime(QDate(2025, 5, 15), QTime(12, 0));
    const qint64 nowMs = in.now.toMSecsSinceEpoch();
    in.cheques = {
        // Collected: nowhere.
        paper(CekSenetYon::alinan, CekSenetDurumu::tahsilEdildi, 400, nowMs - kKpiDayMs),
        // Given, in the portfolio, due yesterday: given and overdue.
        paper(CekSenetYon::verilen, CekSenetDurumu::portfoyde, 250, nowMs - kKpiDayMs),
        paper(CekSenetYon::alinan, CekSenetDurumu::portfoyde, 1000, nowMs + 5 * kKpiDayMs),
    };
    Teklif accepted;
    accepted.status = TeklifDurumu::kabulEdildi;
    Teklif rejected;
    rejected.status = TeklifDurumu::reddedildi;
    Teklif waiting;
    // Undecided quotes stay out of the divisor: 2 accepted of 3 decided is 2/3, where dividing by
    // the four quotes would give 0.5.
    in.quotes = {accepted, accepted, rejected, waiting};
    Project active;
    Project onHold;
    onHold.status = ProjectStatus::beklemede;
    in.projects = {active, active, onHold};
    // Each amount is one overdue debt: the list's length gives overdueCount and its sum, 200,
    // overdueTotal.
    in.dueAmounts = {120.5, 79.5};

    const KpiSnapshot s = KpiService::evaluate(in);
    EXPECT_DOUBLE_EQ(s.chequesReceived, 1000);
    EXPECT_DOUBLE_EQ(s.chequesGiven, 250);
    EXPECT_EQ(s.chequesOverdueCount, 1);
    ASSERT_TRUE(s.quoteAcceptanceRate.has_value());
    EXPECT_DOUBLE_EQ(s.quoteAcceptanceRate->rate(), 2.0 / 3.0);
    EXPECT_EQ(s.projectsByStatus.value(ProjectStatus::aktif), 2);
    EXPECT_EQ(s.projectsByStatus.value(ProjectStatus::beklemede), 1);
    EXPECT_EQ(s.projectsByStatus.value(ProjectStatus::iptal), 0);
    EXPECT_EQ(s.overdueCount, 2);
    EXPECT_DOUBLE_EQ(s.overdueTotal, 200);

    // Only undecided quotes: no rate.
    in.quotes = {waiting, waiting};
    EXPECT_FALSE(KpiService::evaluate(in).quoteAcceptanceRate.has_value());
}

}  // namespace
