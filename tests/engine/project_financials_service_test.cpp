/*
 * Tests how ProjectFinancialsService turns cash entries and account movements into one
 * ProjectFinancials value. The pure summarize step is checked against a table first, without a
 * database. The load tests then insert rows and check that load picks the right project, puts them
 * in time order and agrees with summarize. Time order matters twice: it fixes the order of the
 * categories, and it affects the last bits of floating-point sums.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "engine/project_financials_service.h"
#include "support/test_environment.h"

namespace {

CashEntry entry(double amount, bool income, const QString& category)
{
    CashEntry e(1, amount, income, QString());
    e.category = category;
    return e;
}

CariHareket movement(CariHareketTuru tur, double amount)
{
    return CariHareket(1, tur, amount, QString());
}

}  // namespace

TEST(ProjectFinancialsService, SummaryTable)
{
    using Costs = QList<ProjectFinancials::CategoryCost>;
    struct Case {
        const char* name;
        QList<CashEntry> entries;
        QList<CariHareket> movements;
        ProjectFinancials expected;
    };
    // Category costs come from expenses alone: the income of 1000 under "Malzeme" is left out, and
    // 200 + 30 gives 230 once the padded name is trimmed. The third figure is debts minus
    // payments, 500 - 120 = 380, and goes negative when only payments exist. The two flags tell
    // whether there were entries and movements at all, so a project without rows differs from one
    // whose sums are zero.
    const Case cases[] = {
        {"nothing", {}, {}, ProjectFinancials(0, 0, 0, false, false, {})},
        {"categories trimmed, blank under Diğer, in order of first expense",
         {entry(1000, true, "Malzeme"), entry(200, false, "Malzeme"), entry(50, false, "  "),
          entry(30, false, " Malzeme ")},
         {},
         ProjectFinancials(1000, 280, 0, true, false, Costs{{"Malzeme", 230}, {"Diğer", 50}})},
        {"empty category",
         {entry(10, false, ""), entry(5, false, "İşçilik")},
         {},
         ProjectFinancials(0, 15, 0, true, false, Costs{{"Diğer", 10}, {"İşçilik", 5}})},
        {"debt and payment",
         {},
         {movement(CariHareketTuru::borc, 500), movement(CariHareketTuru::odeme, 120)},
         ProjectFinancials(0, 0, 380, false, true, {})},
        {"only payments",
         {},
         {movement(CariHareketTuru::odeme, 70), movement(CariHareketTuru::odeme, 30)},
         ProjectFinancials(0, 0, -100, false, true, {})},
        {"only incomes", {entry(5, true, "")}, {}, ProjectFinancials(5, 0, 0, true, false, {})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectFinancialsService::summarize(c.entries, c.movements), c.expected)
            << c.name;
    }
}

class ProjectFinancialsLoadTest : public TestEnvironment {};

TEST_F(ProjectFinancialsLoadTest, ReadsOnlyTheProjectsRowsInTimeOrder)
{
    auto& db = DatabaseHelper::instance();
    SqliteDatabase& sql = db.database();
    // Writes the row straight to the table with a chosen time and project, so a test can store
    // rows out of time order.
    const auto put = [&sql](qint64 ts, double amount, bool income, const QString& category,
                            std::optional<qint64> project) {
        CashEntry e(1, amount, income, QString());
        e.ts = ts;
        e.category = category;
        e.projectId = project;
        sql.insert(QStringLiteral("cash_entries"), e.toMap());
    };
    // Stored out of time order: the later "Nakliye" comes first by id.
    put(3000, 40, false, QStringLiteral("Nakliye"), 7);
    put(1000, 25, false, QStringLiteral("İşçilik"), 7);
    put(2000, 900, true, QString(), 7);
    // These two amounts belong to another project and to none; either one leaking in would change
    // the expense total of 65.
    put(1500, 999, false, QStringLiteral("Başka"), 8);
    put(1500, 999, false, QStringLiteral("Başka"), std::nullopt);
    CariHareket debt(3, CariHareketTuru::borc, 500, QString());
    debt.projectId = 7;
    sql.insert(QStringLiteral("cari_hareketleri"), debt.toMap());
    CariHareket elsewhere(3, CariHareketTuru::borc, 1, QString());
    elsewhere.projectId = 8;
    sql.insert(QStringLiteral("cari_hareketleri"), elsewhere.toMap());

    // "İşçilik" at time 1000 comes before "Nakliye" at 3000 although it was inserted later.
    // Expenses are 25 + 40 = 65, and the debt of 1 on project 8 stays out.
    const ProjectFinancials f = ProjectFinancialsService::load(7);
    EXPECT_EQ(
        f, ProjectFinancials(900, 65, 500, true, true,
                             {{QStringLiteral("İşçilik"), 25}, {QStringLiteral("Nakliye"), 40}}));

    // An id without rows gives zeros and cleared flags instead of an error.
    const ProjectFinancials none = ProjectFinancialsService::load(12345);
    EXPECT_EQ(none, ProjectFinancials(0, 0, 0, false, false, {}));
}

// The load reads only the columns it sums; its sums are those over whole rows to the last bit,
// so the entries are added in the same order (amounts chosen so that the order shows).
TEST_F(ProjectFinancialsLoadTest, ColumnReadsSumExactlyAsWholeRows)
{
    auto& db = DatabaseHelper::instance();
    SqliteDatabase& sql = db.database();
    // Doubles near 1e16 lie 2 apart, so a small amount added while the running sum is that large
    // is rounded away or distorted. Summing in another order therefore ends in a different result.
    const double amounts[] = {0.1, 1e16, 0.2, -1e16, 0.3, 12.75, 1.0 / 3};
    const QString categories[] = {QStringLiteral("Malzeme"), QStringLiteral(" Malzeme"), QString(),
                                  QStringLiteral("İşçilik  ")};
    {
        SqlTransaction transaction(sql);
        for (int i = 0; i < 60; ++i) {
            // Every fifth row has no project; the others are spread over projects 7, 8 and 9.
            const std::optional<qint64> project =
                i % 5 == 4 ? std::nullopt : std::optional<qint64>(7 + i % 3);
            CashEntry e(1 + i % 2, amounts[i % 7] * (1 + i), i % 4 == 0, QString());
            // 37 and 1000 share no factor, so all 60 times differ and no tie leaves the order
            // open. The sequence falls and jumps back: i = 27 gives 4001 and i = 28 gives 4964.
            e.ts = 5000 - (i * 37) % 1000;  // neither id nor insertion order
            e.category = categories[i % 4];
            e.projectId = project;
            sql.insert(QStringLiteral("cash_entries"), e.toMap());
            CariHareket m(3, i % 3 == 0 ? CariHareketTuru::odeme : CariHareketTuru::borc,
                          amounts[(i + 2) % 7] * (2 + i), QString());
            m.ts = e.ts;
            m.projectId = project;
            sql.insert(QStringLiteral("cari_hareketleri"), m.toMap());
        }
        transaction.commit();
    }
    // Project 404 has no rows, so the comparison also covers the empty case.
    for (const qint64 project : {7, 8, 9, 404}) {
        SCOPED_TRACE(project);
        EXPECT_EQ(
            ProjectFinancialsService::load(project),
            ProjectFinancialsService::summarize(db.cash().getCashEntriesByProject(project),
                                                db.cari().getCariHareketlerByProject(project)));
    }
}
