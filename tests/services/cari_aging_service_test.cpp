/*
 * Checks how payments are netted against debts and how the overdue rests are sorted into four age
 * groups. Movements are written as Move entries relative to kNow and turned into records by build.
 * Payments then cover debts from the oldest time stamp on, and what is left of debts past their
 * due date is reported, each person being netted alone. The current moment is either passed in or
 * read from the program clock, which a FakeClock replaces for the test. The last tests send the
 * same kind of movements through the database.
 */
#include <gtest/gtest.h>

#include <QDateTime>

#include <cctype>
#include <string>

#include "db/database_helper.h"
#include "services/cari_aging_service.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

// Noon, so that "days ago" never crosses a daylight-saving change into another day.
const QDateTime kNow(QDate(2026, 6, 15), QTime(12, 0));

// Times count back from kNow, the time stamp in days and the due date in milliseconds, so that a
// case can lie one millisecond beside a limit. Payments are written here without a due date.
struct Move {
    qint64 person;
    CariHareketTuru tur;
    double amount;
    qint64 tsDaysAgo;
    std::optional<qint64> dueMsBeforeNow;  // negative: due after now
};

// The type is 64 bits wide because 91 * kDay is 7,862,400,000, which no longer fits in 32.
constexpr qint64 kDay = 86'400'000;

CariHareket build(const Move& m)
{
    CariHareket h(m.person, m.tur, m.amount, QString());
    h.ts = kNow.toMSecsSinceEpoch() - m.tsDaysAgo * kDay;
    // A value of -3 * kDay gives a due date three days after kNow. An undated movement leaves
    // dueDate as the constructor set it.
    if (m.dueMsBeforeNow) {
        h.dueDate = kNow.toMSecsSinceEpoch() - *m.dueMsBeforeNow;
    }
    return h;
}

QList<CariHareket> build(const QList<Move>& moves)
{
    QList<CariHareket> list;
    for (const Move& m : moves) {
        list.append(build(m));
    }
    return list;
}

constexpr auto borc = CariHareketTuru::borc;
constexpr auto odeme = CariHareketTuru::odeme;
// Twelve hours, or 43,200,000 ms: a debt due at the start of today is already overdue at noon.
const qint64 kMidnightToday = QDateTime(kNow.date(), QTime(0, 0)).msecsTo(kNow);

struct NettingCase {
    const char* name;
    QList<Move> moves;
    QList<double> remaining;        // of the reported debts, in order
    std::array<double, 4> buckets;  // of the same movements
};

class Netting : public ::testing::TestWithParam<NettingCase> {};

// Sends the same movements through both functions, so that the single rests and the bucket sums
// have to agree. A debt that is undated or not yet due still uses up payments: with 50 paid, the
// older undated 50 is covered and the younger overdue 50 is reported in full.
TEST_P(Netting, ReportsUncoveredOverdueRestsAndAgesThem)
{
    const NettingCase& c = GetParam();
    const QList<CariHareket> movements = build(c.moves);
    QList<double> remaining;
    for (const NettedDebt& debt : CariAgingService::nettedOverdueDebts(movements, kNow)) {
        EXPECT_GT(debt.remaining, CariAgingService::kSettledBelow);
        remaining.append(debt.remaining);
    }
    ASSERT_EQ(remaining.size(), c.remaining.size());
    for (qsizetype i = 0; i < remaining.size(); ++i) {
        // The tolerance is for doubles: 100 - 99.99 is not exactly 0.01.
        EXPECT_NEAR(remaining[i], c.remaining[i], 1e-9) << i;
    }
    const QList<AgingBucket> buckets = CariAgingService::evaluate(movements, kNow);
    ASSERT_EQ(buckets.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(buckets[i].label, CariAgingService::bucketLabels()[i]);
        EXPECT_NEAR(buckets[i].amount, c.buckets[static_cast<size_t>(i)], 1e-9) << i;
    }
}

// In "oldest debt settled first" the payment of 70 covers the 60 and 10 of the 50; the rest of 40
// is 40 days overdue and lands in the second bucket. Ages are whole days rounded down, and the
// first three buckets end at 30, 60 and 90. The amounts 1 to 32 are powers of two, so each sum
// shows which debts it holds: 2 + 4 = 6 and 8 + 16 = 24.
INSTANTIATE_TEST_SUITE_P(
    CariAgingService, Netting,
    ::testing::Values(
        NettingCase{"nothing", {}, {}, {0, 0, 0, 0}},
        NettingCase{"paid after the debt",
                    {{1, borc, 100, 5, kDay}, {1, odeme, 100, 1, {}}},
                    {},
                    {0, 0, 0, 0}},
        NettingCase{"paid before the debt",
                    {{1, odeme, 100, 9, {}}, {1, borc, 100, 5, kDay}},
                    {},
                    {0, 0, 0, 0}},
        NettingCase{
            "oldest debt settled first",
            {{1, borc, 60, 50, 10 * kDay}, {1, borc, 50, 45, 40 * kDay}, {1, odeme, 70, 1, {}}},
            {40},
            {0, 40, 0, 0}},
        NettingCase{
            "debts sorted by time stamp, not by list order",
            {{1, borc, 50, 45, 40 * kDay}, {1, borc, 60, 50, 10 * kDay}, {1, odeme, 70, 1, {}}},
            {40},
            {0, 40, 0, 0}},
        NettingCase{"an undated older debt takes the pool",
                    {{1, borc, 50, 20, {}}, {1, borc, 50, 10, 5 * kDay}, {1, odeme, 50, 1, {}}},
                    {50},
                    {50, 0, 0, 0}},
        NettingCase{
            "a not yet due older debt takes the pool",
            {{1, borc, 50, 20, -3 * kDay}, {1, borc, 50, 10, 5 * kDay}, {1, odeme, 50, 1, {}}},
            {50},
            {50, 0, 0, 0}},
        NettingCase{"rest of 0.005 is settled",
                    {{1, borc, 100, 5, kDay}, {1, odeme, 99.995, 1, {}}},
                    {},
                    {0, 0, 0, 0}},
        NettingCase{"rest of 0.01 is open",
                    {{1, borc, 100, 5, kDay}, {1, odeme, 99.99, 1, {}}},
                    {0.01},
                    {0.01, 0, 0, 0}},
        NettingCase{"due later today", {{1, borc, 100, 5, -kDay / 4}}, {}, {0, 0, 0, 0}},
        NettingCase{"due exactly now is not yet overdue", {{1, borc, 100, 5, 0}}, {}, {0, 0, 0, 0}},
        NettingCase{"undated", {{1, borc, 100, 5, {}}}, {}, {0, 0, 0, 0}},
        NettingCase{
            "due at midnight today", {{1, borc, 100, 5, kMidnightToday}}, {100}, {100, 0, 0, 0}},
        NettingCase{"ages 30, 31, 60, 61, 90, 91",
                    {{1, borc, 1, 100, 30 * kDay},
                     {1, borc, 2, 99, 31 * kDay},
                     {1, borc, 4, 98, 60 * kDay},
                     {1, borc, 8, 97, 61 * kDay},
                     {1, borc, 16, 96, 90 * kDay},
                     {1, borc, 32, 95, 91 * kDay}},
                    {1, 2, 4, 8, 16, 32},
                    {1, 6, 24, 32}},
        NettingCase{"one millisecond short of 31 days is 30",
                    {{1, borc, 5, 40, 31 * kDay - 1}},
                    {5},
                    {5, 0, 0, 0}},
        NettingCase{"overpayment carries over to nothing",
                    {{1, borc, 100, 5, kDay}, {1, odeme, 300, 1, {}}},
                    {},
                    {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<NettingCase>& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            // GoogleTest wants letters, digits and underscores in these names, and case names must
            // still differ after the replacement. The cast matters because std::isalnum is
            // undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(c))) {
                c = '_';
            }
        }
        return name;
    });

TEST(CariAgingService, NettedDebtCarriesPersonAndDueDate)
{
    const QList<NettedDebt> debts =
        CariAgingService::nettedOverdueDebts(build({{7, borc, 80, 3, 2 * kDay}}), kNow);
    ASSERT_EQ(debts.size(), 1);
    EXPECT_EQ(debts[0].employeeId, 7);
    EXPECT_EQ(debts[0].dueDate, kNow.addMSecs(-2 * kDay));
}

TEST(CariAgingService, AcrossAllNetsEachPersonAloneInOrderOfFirstMovement)
{
    // Person 2's payment must not settle person 1's debt.
    const QList<CariHareket> movements = build({{2, borc, 30, 9, 3 * kDay},
                                                {1, borc, 100, 8, 2 * kDay},
                                                {2, odeme, 500, 7, {}},
                                                {3, borc, 20, 6, kDay},
                                                {2, borc, 40, 5, kDay}});
    // Person 2 owes 30 + 40 and has paid 500, so nothing of theirs is reported and the surplus of
    // 430 helps nobody else. Person 1 comes before person 3 because their movements do.
    const QList<NettedDebt> debts = CariAgingService::nettedOverdueAcrossAll(movements, kNow);
    ASSERT_EQ(debts.size(), 2);
    EXPECT_EQ(debts[0], (NettedDebt{1, 100, kNow.addMSecs(-2 * kDay)}));
    EXPECT_EQ(debts[1], (NettedDebt{3, 20, kNow.addMSecs(-kDay)}));
}

TEST(CariAgingService, WithoutNowReadsTheProgramClock)
{
    FakeClock clock(kNow);
    const QList<CariHareket> movements = build({{1, borc, 10, 3, kDay}});
    EXPECT_EQ(CariAgingService::nettedOverdueAcrossAll(movements).size(), 1);
    // Two days earlier the debt is still one day short of its due date, so the same movements now
    // give no overdue rest.
    clock.set(kNow.addMSecs(-2 * kDay));
    EXPECT_TRUE(CariAgingService::nettedOverdueAcrossAll(movements).isEmpty());
    EXPECT_EQ(CariAgingService::evaluate(movements)[0].amount, 0);
}

TEST(CariAgingService, EvaluateAllNamesSortsAndDropsSettledPersons)
{
    // Rows are expected by falling total: 300, 200, 100. Person 3 has paid the whole 50 and drops
    // out, and person 4 has no entry in `names` and so gets the substitute name. Debts 45 and 100
    // days overdue belong to buckets 1 and 3.
    const auto groups = CariAgingService::groupByPerson(build({{1, borc, 100, 9, 5 * kDay},
                                                               {2, borc, 300, 9, 45 * kDay},
                                                               {3, borc, 50, 9, 5 * kDay},
                                                               {3, odeme, 50, 2, {}},
                                                               {4, borc, 200, 9, 100 * kDay}}));
    const QHash<qint64, QString> names{{1, "Ayşe"}, {2, "Bora"}, {3, "Cem"}};
    const QList<CariAging> rows = CariAgingService::evaluateAll(groups, names, kNow);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].name, "Bora");
    EXPECT_EQ(rows[0].total(), 300);
    EXPECT_EQ(rows[0].buckets[1].amount, 300);
    EXPECT_EQ(rows[1].employeeId, 4);
    EXPECT_EQ(rows[1].name, "Bilinmeyen");
    EXPECT_EQ(rows[1].buckets[3].amount, 200);
    EXPECT_EQ(rows[2].name, "Ayşe");
    EXPECT_TRUE(CariAgingService::evaluateAll({}, names, kNow).isEmpty());
}

// The database tests need their own suite name, since GoogleTest does not allow TEST and TEST_F in
// one suite.
class CariAgingLoadTest : public TestEnvironment {};

TEST_F(CariAgingLoadTest, LoadAllReadsMovementsAndNamesOfTheDatabase)
{
    // loadAll takes no moment as argument, so the clock has to be set for the ages to come out as
    // written.
    FakeClock clock(kNow);
    DatabaseHelper& db = DatabaseHelper::instance();
    EXPECT_TRUE(CariAgingService::loadAll().isEmpty());
    const Employee ayse = db.persons().insertEmployee(Employee("Ayşe Kaya", "musteri"));
    const Employee bora = db.persons().insertEmployee(Employee("Bora Tan", "tedarikci"));
    CariHareket a = build({*ayse.id, borc, 100, 40, 35 * kDay});
    CariHareket b = build({*bora.id, borc, 70, 10, 2 * kDay});
    CariHareket paid = build({*bora.id, odeme, 20, 1, {}});
    // Bora's debt is stored first, yet Ayşe is expected first: her total is 100, his 70 - 20 = 50.
    db.cari().insertCariHareket(b);
    db.cari().insertCariHareket(a);
    db.cari().insertCariHareket(paid);
    const QList<CariAging> rows = CariAgingService::loadAll();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].name, "Ayşe Kaya");
    EXPECT_EQ(rows[0].buckets[1].amount, 100);
    EXPECT_EQ(rows[1].name, "Bora Tan");
    EXPECT_EQ(rows[1].buckets[0].amount, 50);
}

TEST_F(CariAgingLoadTest, LeanReadNetsAsTheWholeRecords)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    // Person 3 pays 50 of 120, leaving 70, and the 40 is not due until tomorrow. Person 5 pays 70,
    // which goes entirely to the older undated 80, so the dated 60 stays whole. Person 9 owes 10
    // since midnight.
    const QList<Move> moves{{3, borc, 120, 30, 20 * kDay},   {5, borc, 80, 29, {}},
                            {3, odeme, 50, 28, {}},          {5, borc, 60, 27, 2 * kDay},
                            {3, borc, 40, 26, -kDay},        {5, odeme, 70, 1, {}},
                            {9, borc, 10, 2, kMidnightToday}};
    // Adds the employees and the project that the movements below refer to by id.
    DbProbe::addRows(QStringLiteral("employees"), {3, 5, 9});
    DbProbe::addRows(QStringLiteral("projects"), {4});
    for (const Move& m : moves) {
        CariHareket h = build(m);
        // Note and project are filled in although netting has no use for them; the short read must
        // still give the same debts as the full records.
        h.note = QStringLiteral("not read");
        h.projectId = 4;
        db.cari().insertCariHareket(h);
    }
    const QList<NettedDebt> lean = CariAgingService::loadNettedOverdueAcrossAll(kNow);
    EXPECT_EQ(lean,
              CariAgingService::nettedOverdueAcrossAll(db.cari().getAllCariHareketler(), kNow));
    ASSERT_EQ(lean.size(), 3);
    EXPECT_EQ(lean[0], (NettedDebt{3, 70, kNow.addMSecs(-20 * kDay)}));
    EXPECT_EQ(lean[1], (NettedDebt{5, 60, kNow.addMSecs(-2 * kDay)}));
    EXPECT_EQ(lean[2].employeeId, 9);
}

}  // namespace
