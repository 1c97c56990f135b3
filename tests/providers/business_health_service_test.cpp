/*
 * Checks the health score of a firm: five factors, each with a score and an explanation, and their
 * rounded mean with its band. The table tests fill a KpiSnapshot, pass it with a count of critical
 * risks to BusinessHealthService::evaluate and look at one factor at a time. The load tests store
 * rows in a database, load an AppState and compare the score from BusinessHealthService::load with
 * figures and risks fetched separately. They share a fixture that fixes the clock and installs the
 * repository before a state is created.
 */
#include <QString>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "providers/business_health_service.h"
#include "providers/tracked_types.h"
#include "services/notification_service.h"
#include "support/fake_clock.h"
#include "support/recording_notifier.h"
#include "support/test_environment.h"
#include "utils/clock.h"

namespace {

// Positions in HealthScore::factors, so the order must match the one evaluate produces. The
// empty-firm test below checks that order by the factor titles.
enum HealthFactorIndex { kCash, kCollection, kStock, kProfit, kRisk };

// The critical count stands apart from fill because evaluate takes it as its own argument. Only
// the factor named here is checked; the others may take whatever value the snapshot gives them.
struct HealthCase {
    const char* name;
    int critical;
    std::function<void(KpiSnapshot&)> fill;
    HealthFactorIndex factor;
    int score;
    const char* explanation;
};

class BusinessHealthEvaluateTest : public ::testing::TestWithParam<HealthCase> {};

TEST_P(BusinessHealthEvaluateTest, EachFactorFollowsItsFigures)
{
    const HealthCase& c = GetParam();
    KpiSnapshot snapshot;
    // Cases that need a default snapshot carry nullptr, and calling an empty std::function would
    // throw.
    if (c.fill) {
        c.fill(snapshot);
    }
    const HealthScore result = BusinessHealthService::evaluate(c.critical, snapshot);
    ASSERT_EQ(result.factors.size(), BusinessHealthService::kFactorCount);
    const HealthFactor& factor = result.factors.at(c.factor);
    EXPECT_EQ(factor.score, c.score);
    EXPECT_EQ(factor.explanation, QString::fromUtf8(c.explanation));
}

// Spreads the total evenly, so 60000 gives a monthly average of 10000. The cash cases divide by
// that average.
void sixMonthsOfExpense(KpiSnapshot& s, double total)
{
    s.monthlyExpense.fill(total / 6);
}

// The scores follow simple scales that stop at 0 and 100. Each critical material costs 15 points,
// so 6 leave 10, and 7 would give -5 and are held at 0. Each critical risk costs 12, so 8 leave 4
// and 9 end at 0. The explanation keeps the real count even where the score has stopped.
const HealthCase kHealthCases[] = {
    {"noExpenseNoCash", 0, nullptr, kCash, 50, "Aylık ortalama gider kaydı yok"},
    {"noExpenseSomeCash", 0, [](KpiSnapshot& s) { s.cashTotal = 10; }, kCash, 100,
     "Aylık ortalama gider kaydı yok"},
    {"monthAndAHalf", 0,
     [](KpiSnapshot& s) {
         // 15000 of cash and bank money over 10000 a month lasts 1.5 months. Three months earn the
         // full 100, so this is half.
         s.cashTotal = 10000;
         s.bankTotal = 5000;
         sixMonthsOfExpense(s, 60000);
     },
     kCash, 50, "Mevcut nakit, ortalama giderle 1.5 ay yeter"},
    {"threeMonthsOrMore", 0,
     [](KpiSnapshot& s) {
         // 40000 / 10000 is 4 months, beyond the three that already give 100. The text still names
         // the real 4.0.
         s.bankTotal = 40000;
         sixMonthsOfExpense(s, 60000);
     },
     kCash, 100, "Mevcut nakit, ortalama giderle 4.0 ay yeter"},
    {"negativeCash", 0,
     [](KpiSnapshot& s) {
         s.cashTotal = -5000;
         sixMonthsOfExpense(s, 60000);
     },
     kCash, 0, "Nakit yok"},
    {"noCashLeft", 0,
     [](KpiSnapshot& s) {
         // The two balances are added before they are judged, so 2500 and -2500 mean no cash and
         // score 0. Without any recorded expense a zero balance scores 50 instead, as in the first
         // case.
         s.cashTotal = 2500;
         s.bankTotal = -2500;
         sixMonthsOfExpense(s, 60000);
     },
     kCash, 0, "Nakit yok"},
    {"negativeCashWithoutExpense", 0, [](KpiSnapshot& s) { s.bankTotal = -10; }, kCash, 0,
     "Nakit yok"},
    {"noReceivables", 0, nullptr, kCollection, 100, "Gecikmiş alacak yok"},
    {"fifthOverdue", 0,
     [](KpiSnapshot& s) {
         // A fifth of the receivables is late, 2000 / 10000, which takes 20 points off.
         s.receivables = 10000;
         s.overdueTotal = 2000;
         s.overdueCount = 2;
     },
     kCollection, 80, "2 carinin tahsilatı gecikti"},
    {"overdueAboveReceivables", 0,
     [](KpiSnapshot& s) {
         // The late part is three times the receivables, which would take 300 points off; the
         // score stops at 0.
         s.receivables = 1000;
         s.overdueTotal = 3000;
         s.overdueCount = 4;
     },
     kCollection, 0, "4 carinin tahsilatı gecikti"},
    {"nothingOverdue", 0, [](KpiSnapshot& s) { s.receivables = 500; }, kCollection, 100,
     "0 carinin tahsilatı gecikti"},
    {"noCriticalStock", 0, nullptr, kStock, 100, "Kritik seviyede malzeme yok"},
    {"sixCriticalStock", 0, [](KpiSnapshot& s) { s.criticalStockCount = 6; }, kStock, 10,
     "6 malzeme kritik seviyenin altında"},
    {"sevenCriticalStock", 0, [](KpiSnapshot& s) { s.criticalStockCount = 7; }, kStock, 0,
     "7 malzeme kritik seviyenin altında"},
    {"quietMonth", 0, nullptr, kProfit, 50, "Bu ay hareket yok"},
    {"marginThreeQuarters", 0,
     [](KpiSnapshot& s) {
         // The margin is (1000 - 250) / 1000 = 75 percent. Margins from -100 to 100 map onto
         // scores from 0 to 100, so this is (75 + 100) / 2 = 87.5, rounded to 88.
         s.monthlyIncome[5] = 1000;
         s.monthlyExpense[5] = 250;
     },
     kProfit, 88, "Bu ay kâr marjı %75"},
    {"expenseWithoutIncome", 0, [](KpiSnapshot& s) { s.monthlyExpense[5] = 100; }, kProfit, 0,
     "Bu ay kâr marjı %-100"},
    {"lossClamped", 0,
     [](KpiSnapshot& s) {
         // (100 - 500) / 100 is -400 percent. The margin is held at -100 in the text too, not just
         // in the score.
         s.monthlyIncome[5] = 100;
         s.monthlyExpense[5] = 500;
     },
     kProfit, 0, "Bu ay kâr marjı %-100"},
    {"earlierMonthsIgnored", 0,
     [](KpiSnapshot& s) {
         // Index 5 is the current month and 4 the one before it, which the profit factor does not
         // read.
         s.monthlyIncome[4] = 1000;
         s.monthlyExpense[4] = 100;
     },
     kProfit, 50, "Bu ay hareket yok"},
    {"noCriticalRisk", 0, nullptr, kRisk, 100, "Kritik risk kaydı yok"},
    {"eightCriticalRisks", 8, nullptr, kRisk, 4, "8 kritik risk kaydı"},
    {"nineCriticalRisks", 9, nullptr, kRisk, 0, "9 kritik risk kaydı"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BusinessHealthEvaluateTest, ::testing::ValuesIn(kHealthCases),
                         [](const ::testing::TestParamInfo<HealthCase>& info) {
                             return std::string(info.param.name);
                         });

// An empty list is not the same as months full of zeros: it gives 50 and its own text, even with
// 1000 in cash. For profit, one empty list of the two is enough.
TEST(BusinessHealthFactors, EmptyMonthListsHaveTooLittleData)
{
    const std::vector<double> none;
    const std::vector<double> some = {100, 200};
    EXPECT_EQ(BusinessHealthService::cashFactor(1000, none),
              (HealthFactor{QStringLiteral("Nakit Durumu"), 50,
                            QStringLiteral("Henüz yeterli veri yok")}));
    EXPECT_EQ(
        BusinessHealthService::profitFactor(none, some),
        (HealthFactor{QStringLiteral("Kârlılık"), 50, QStringLiteral("Henüz yeterli veri yok")}));
    EXPECT_EQ(BusinessHealthService::profitFactor(some, none).explanation,
              QStringLiteral("Henüz yeterli veri yok"));
}

// With nothing recorded, the mean is (50 + 100 + 100 + 50 + 100) / 5 = 80, which already falls in
// the good band.
TEST(BusinessHealthFactors, TheEmptyFirmScoresEightyInTheFactorsOrder)
{
    const HealthScore result = BusinessHealthService::evaluate(0, KpiSnapshot{});
    QStringList titles;
    QList<int> scores;
    for (const HealthFactor& factor : result.factors) {
        titles.append(factor.title);
        scores.append(factor.score);
    }
    EXPECT_EQ(titles, QStringList({"Nakit Durumu", "Tahsilat", "Stok", "Kârlılık", "Genel Risk"}));
    EXPECT_EQ(scores, QList<int>({50, 100, 100, 50, 100}));
    EXPECT_EQ(result.score, 80);
    EXPECT_EQ(BusinessHealthService::bandOf(result.score), HealthBand::good);
}

TEST(BusinessHealthFactors, TheOverallIsTheRoundedMeanAndItsBand)
{
    // The band is chosen from the rounded mean. A mean of 74.6 becomes 75 and is good, while 74.4
    // becomes 74 and is fair; the next limit, at 50, works the same way.
    const struct {
        QList<int> scores;
        int overall;
        HealthBand band;
    } cases[] = {
        {{50, 100, 100, 50, 99}, 80, HealthBand::good},  // 79.8
        {{73, 75, 75, 75, 75}, 75, HealthBand::good},    // 74.6
        {{72, 75, 75, 75, 75}, 74, HealthBand::fair},    // 74.4
        {{50, 50, 50, 50, 50}, 50, HealthBand::fair},
        {{49, 50, 50, 49, 50}, 50, HealthBand::fair},  // 49.6
        {{49, 49, 49, 49, 50}, 49, HealthBand::poor},  // 49.2
        {{0, 0, 0, 0, 2}, 0, HealthBand::poor},        // 0.4
        {{0, 0, 0, 0, 3}, 1, HealthBand::poor},        // 0.6
    };
    for (const auto& c : cases) {
        QList<HealthFactor> factors;
        for (int score : c.scores) {
            factors.append({QStringLiteral("x"), score, {}});
        }
        const int overall = BusinessHealthService::overall(factors);
        EXPECT_EQ(overall, c.overall);
        EXPECT_EQ(BusinessHealthService::bandOf(overall), c.band) << overall;
    }
}

// The score read from a real file through the app state, as the screen asks for it.
class BusinessHealthLoadTest : public TestEnvironment {
protected:
    // The clock stands on the 10th, so entries dated a few days back still belong to the current
    // month. The repository is installed here because the tests create their AppState afterwards,
    // as a local that is gone before TearDown runs.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2026, 3, 10), QTime(10, 0)));
        trackOnly(std::nullopt);
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    }
    void TearDown() override
    {
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        clock.reset();
        TestEnvironment::TearDown();
    }
    std::unique_ptr<FakeClock> clock;
};

TEST_F(BusinessHealthLoadTest, TheSnapshotAndTheCriticalRisksOfTheFileMakeTheScore)
{
    AppState state;
    valueOf(state.load());
    const HealthScore empty = valueOf(BusinessHealthService::load(state, {}, {}));
    EXPECT_EQ(empty.score, 80);
    EXPECT_EQ(empty.factors.at(kCash).explanation,
              QStringLiteral("Aylık ortalama gider kaydı yok"));
    EXPECT_EQ(empty.factors.at(kProfit).explanation, QStringLiteral("Bu ay hareket yok"));

    DatabaseHelper& db = DatabaseHelper::instance();
    StokMalzeme iron(QStringLiteral("Demir"));
    // No quantity is given, so the material lies below its level of 5 and costs the stock factor
    // 15 points, leaving 85.
    iron.criticalLevel = 5;
    db.stock().insertStokMalzeme(iron);
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    CashEntry income(book, 1000, true, QStringLiteral("Satış"));
    income.ts = Clock::nowMs() - 86400000;
    db.cash().insertCash(income);
    CashEntry expense(book, 250, false, QStringLiteral("Malzeme"));
    expense.ts = Clock::nowMs() - 86400000;
    db.cash().insertCash(expense);

    // The state is not loaded again after the inserts, so the stock and cash figures have to come
    // from the database at this call.
    const HealthScore firm = valueOf(BusinessHealthService::load(state, {}, {}));
    EXPECT_EQ(firm.factors.at(kStock).score, 85);
    EXPECT_EQ(firm.factors.at(kProfit).score, 88);
    // The risks are read on their own to find the expected count, so the test does not depend on
    // how many critical ones these rows happen to raise.
    const QList<RiskItem> risks = valueOf(RiskCenterService::load(state, {}));
    const auto critical = std::count_if(risks.cbegin(), risks.cend(), [](const RiskItem& item) {
        return item.severity == RiskSeverity::critical;
    });
    EXPECT_EQ(firm.factors.at(kRisk).score, std::max(0, 100 - 12 * int(critical)));
    int sum = 0;
    for (const HealthFactor& factor : firm.factors) {
        sum += factor.score;
    }
    EXPECT_EQ(firm.score, int(std::lround(sum / 5.0)));
}

}  // namespace

namespace {

struct HealthScopeCase {
    const char* name;
    KpiService::Scope kpi;
    RiskCenterService::Scope risk;
};

// Each pair narrows the figures and the risks separately. The last one names the stock category
// for the risks only, yet the loop below still expects 70 for the stock factor, because that
// factor comes from the KPI figures and not from the risk list.
const HealthScopeCase kHealthScopeCases[] = {
    {"everything", {}, {}},
    {"client",
     {false},
     {RiskCategory::cari, RiskCategory::ceksenet, RiskCategory::zimmet, RiskCategory::izin,
      RiskCategory::performans, RiskCategory::taseron, RiskCategory::proje}},
    {"stockAndDocumentsLeftOut", {}, {RiskCategory::stok, RiskCategory::belge}},
};

}  // namespace

// The facts the figures and the risk list share are read once for the score: it must be the
// score of the two read apart, whatever each leaves out.
TEST_F(BusinessHealthLoadTest, TheScoreReadOnceIsTheScoreOfTheFiguresAndTheRisksReadApart)
{
    // Replaces the fixture's std::nullopt, so that Ali, who is stored without any document, lacks
    // one that is required.
    trackOnly(QStringLiteral("Periyodik Muayene"));
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 nowMs = Clock::nowMs();
    const qint64 day = 86400000;
    const Employee customer =
        db.persons().insertEmployee(Employee(QStringLiteral("Nur"), QStringLiteral("musteri")));
    db.persons().insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")));
    CariHareket debt(*customer.id, CariHareketTuru::borc, 800, {});
    debt.ts = nowMs - 60 * day;
    debt.dueDate = nowMs - 30 * day;
    db.cari().insertCariHareket(debt);
    // Paying 300 of the 800 leaves 500 owed on a debt 30 days past its date, so the customer still
    // counts as one late account.
    CariHareket paid(*customer.id, CariHareketTuru::odeme, 300, {});
    paid.ts = nowMs - 10 * day;
    db.cari().insertCariHareket(paid);
    db.cari().insertCekSenet(
        CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, *customer.id, 250, nowMs - day, {}, {}));
    // None of the three has any quantity. A level of 0 is not critical, so only 5 and 8 count and
    // the stock score is 100 - 2 * 15 = 70.
    for (const double level : {5.0, 0.0, 8.0}) {
        StokMalzeme material(QStringLiteral("Malzeme %1").arg(level));
        material.criticalLevel = level;
        db.stock().insertStokMalzeme(material);
    }
    ZimmetKaydi lost(*customer.id, QStringLiteral("Matkap"), 1, nowMs, {});
    lost.status = ZimmetDurumu::kayip;
    db.tasks().insertZimmetKaydi(lost);
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    // Amount, income or expense, and age in days. With the clock on 10 March 2026, the first two
    // fall in the current month, the third on 30 December and the last in February 2025, more than
    // a year back. Only the first row names std::tuple, and the element type is deduced from it.
    for (const auto& [amount, income, daysAgo] :
         {std::tuple{4000.0, true, 3}, {1500.0, false, 2}, {900.0, false, 70}, {50.0, true, 400}}) {
        CashEntry entry(book, amount, income, QStringLiteral("x"));
        entry.ts = nowMs - daysAgo * day;
        db.cash().insertCash(entry);
    }

    AppState state;
    valueOf(state.load());
    // For each scope the score is worked out twice, from separate reads and from one combined
    // load. The factors are compared as well as the total, since errors in two factors could
    // cancel out in the mean.
    for (const HealthScopeCase& c : kHealthScopeCases) {
        const KpiSnapshot snapshot = valueOf(KpiService::load(state.employees(), c.kpi));
        const QList<RiskItem> risks = valueOf(RiskCenterService::load(state, c.risk));
        const int critical =
            int(std::count_if(risks.cbegin(), risks.cend(), [](const RiskItem& item) {
                return item.severity == RiskSeverity::critical;
            }));
        const HealthScore apart = BusinessHealthService::evaluate(critical, snapshot);
        const HealthScore once = valueOf(BusinessHealthService::load(state, c.kpi, c.risk));
        EXPECT_EQ(once.factors, apart.factors) << c.name;
        EXPECT_EQ(once.score, apart.score) << c.name;
        // Each shared fact is there to be shared: two materials below their level.
        EXPECT_EQ(once.factors.at(kStock).score, 70) << c.name;
    }
    // The full scope counts the overdue debt, the lost item, the document never given and
    // the cheque past due (a warning).
    const HealthScore full = valueOf(BusinessHealthService::load(state, {}, {}));
    EXPECT_EQ(full.factors.at(kCollection).explanation,
              QStringLiteral("1 carinin tahsilatı gecikti"));
    EXPECT_EQ(full.factors.at(kCollection).score, 0);
    EXPECT_EQ(full.factors.at(kRisk).explanation, QStringLiteral("2 kritik risk kaydı"));
}
