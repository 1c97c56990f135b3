/*
 * Tests the money rules of a project, from the budget plan to the reminders. A plan builds up from
 * material cost through margin to VAT, and the customer total it yields is the kind of target that
 * collections are measured against. Further tests cover profitability, deviation from plan, stock
 * shortfall, the reminder time and the warning about missing collections. Most rules return
 * finished Turkish text next to the numbers, so wording, sign and rounding are checked together.
 * Times are passed in or fixed, which keeps results independent of the day the tests run.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "engine/proje_butce_service.h"
#include "engine/project_money_rules.h"

namespace {

// Only quantity and unit cost vary, as the plan figures under test depend on nothing else in a
// line.
ProjeButceKalemi budgetLine(double miktar, double birimMaliyet)
{
    return ProjeButceKalemi(1, std::nullopt, QStringLiteral("Kalem"), QStringLiteral("adet"),
                            miktar, birimMaliyet);
}

// Margin and VAT are percentages. An empty optional means the rate was not set, which is different
// from 0.
struct PlanCase {
    const char* name;
    QList<ProjeButceKalemi> lines;
    std::optional<double> margin;
    std::optional<double> vat;
    ProjeButcePlani plan;
    const char* marginChip;
    const char* vatChip;
};

class ProjeButcePlanTest : public ::testing::TestWithParam<PlanCase> {};

// VAT is taken on the subtotal that already holds the margin: 1100 plus 20% is 1320, and 1320 plus
// 20% is 1584.
TEST_P(ProjeButcePlanTest, AddsTheMarginThenVatInKurus)
{
    const PlanCase& c = GetParam();
    const ProjeButcePlani plan = ProjeButceService::hesapla(c.lines, c.margin, c.vat);
    EXPECT_DOUBLE_EQ(plan.malzemeMaliyeti, c.plan.malzemeMaliyeti);
    EXPECT_DOUBLE_EQ(plan.araToplam, c.plan.araToplam);
    EXPECT_DOUBLE_EQ(plan.musteriTutari, c.plan.musteriTutari);
    // The cost can also be asked for on its own and has to match the one inside the plan.
    EXPECT_DOUBLE_EQ(ProjeButceService::malzemeMaliyetiToplami(c.lines), c.plan.malzemeMaliyeti);
    EXPECT_EQ(ProjectMoneyRules::percentChip(c.margin), QString::fromUtf8(c.marginChip));
    EXPECT_EQ(ProjectMoneyRules::percentChip(c.vat), QString::fromUtf8(c.vatChip));
}

// Costs 10 × 100 + 2 × 50 = 1100, the base of every case that uses it.
const QList<ProjeButceKalemi> kTwoLines = {budgetLine(10, 100), budgetLine(2, 50)};

// An unset rate adds nothing and shows "Ayarla", while a rate of 0 adds nothing but shows "%0".
// Rounding a chip affects the display only: 18.5 appears as "%19", yet the subtotal is 1100 ×
// 1.185 = 1303.50, and 18% on top gives 1538.13. A negative margin lowers the price, 1100 to 990.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjeButcePlanTest,
    ::testing::Values(
        PlanCase{"bothSet", kTwoLines, 20, 20, {1100, 1320, 1584}, "%20", "%20"},
        PlanCase{"nothingSet",
                 kTwoLines,
                 std::nullopt,
                 std::nullopt,
                 {1100, 1100, 1100},
                 "Ayarla",
                 "Ayarla"},
        PlanCase{"zeroMargin", kTwoLines, 0, std::nullopt, {1100, 1100, 1100}, "%0", "Ayarla"},
        PlanCase{"roundedChips", kTwoLines, 18.5, 18, {1100, 1303.5, 1538.13}, "%19", "%18"},
        PlanCase{
            "negativeMargin", kTwoLines, -10, std::nullopt, {1100, 990, 990}, "%-10", "Ayarla"},
        PlanCase{"noLines", {}, 20, 20, {0, 0, 0}, "%20", "%20"},
        // Each line is rounded once (3 × 0,335 = 1,005 → 1,01), the sum of rounded lines is the
        // cost, and each figure after it is rounded again.
        PlanCase{"kurusPerLine",
                 {budgetLine(3, 0.335), budgetLine(3, 0.335)},
                 10,
                 10,
                 {2.02, 2.22, 2.44},
                 "%10",
                 "%10"}),
    [](const auto& info) { return std::string(info.param.name); });

// The quote is optional and stands in as the target only when the plan is 0.
struct CollectionCase {
    const char* name;
    double plan;
    std::optional<double> quote;
    double collected;
    double target;
    double fraction;
    const char* percent;
    const char* remaining;
};

class CollectionStatusTest : public ::testing::TestWithParam<CollectionCase> {};

TEST_P(CollectionStatusTest, MeasuresCollectionsAgainstThePlanOrTheQuote)
{
    const CollectionCase& c = GetParam();
    const auto status = ProjectMoneyRules::collectionStatus(c.plan, c.quote, c.collected);
    EXPECT_DOUBLE_EQ(status.target, c.target);
    // The table gives the fraction to three places (584 / 1584 = 0.3687), hence the loose
    // tolerance.
    EXPECT_NEAR(status.fraction, c.fraction, 1e-3);
    EXPECT_EQ(status.percentText, QString::fromUtf8(c.percent));
    EXPECT_EQ(status.remainingText, QString::fromUtf8(c.remaining));
}

// A plan above zero wins over the quote: the first case measures against 1584, not 9000, and
// leaves 1584 - 584 = 1000. Collecting 1200 of 1000 is capped at a fraction of 1 and reads as
// complete. Without plan and quote there is nothing to divide by, so the fraction is 0 and both
// texts are empty.
INSTANTIATE_TEST_SUITE_P(
    Table, CollectionStatusTest,
    ::testing::Values(CollectionCase{"planPartlyPaid", 1584, 9000, 584, 1584, 0.369,
                                     "%37 tahsil edildi", "₺1.000,00 kaldı"},
                      CollectionCase{"quoteWithoutPlan", 0, 5000, 1000, 5000, 0.2,
                                     "%20 tahsil edildi", "₺4.000,00 kaldı"},
                      CollectionCase{"overTarget", 1000, std::nullopt, 1200, 1000, 1,
                                     "%100 tahsil edildi", "Tamamlandı"},
                      CollectionCase{"exactlyPaid", 1000, std::nullopt, 1000, 1000, 1,
                                     "%100 tahsil edildi", "Tamamlandı"},
                      CollectionCase{"noTarget", 0, std::nullopt, 300, 0, 0, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProjectMoneyRules, ProfitabilityGivesTheMarginAndLargestCategoryFirst)
{
    ProjectFinancials losing(1000, 1200, 0, true, false,
                             {{QStringLiteral("Malzeme"), 300}, {QStringLiteral("İşçilik"), 900}});
    // The margin is profit over income, -200 / 1000 = -20%. A bar's fill is the category's share
    // of all expenses, 900 / 1200 = 0.75, and the bars are sorted by cost, so the second category
    // given comes first.
    const auto loss = ProjectMoneyRules::profitability(losing);
    EXPECT_DOUBLE_EQ(loss.profit, -200);
    EXPECT_EQ(loss.marginText, QStringLiteral("Kâr marjı: %-20"));
    // Stops the test here if a bar is missing, because the next lines index into the list.
    ASSERT_EQ(loss.bars.size(), 2);
    EXPECT_EQ(loss.bars[0].category, QStringLiteral("İşçilik"));
    EXPECT_DOUBLE_EQ(loss.bars[0].fill, 0.75);

    ProjectFinancials categories(0, 1000, 0, true, false,
                                 {{QStringLiteral("A"), 300}, {QStringLiteral("B"), 700}});
    const auto noIncome = ProjectMoneyRules::profitability(categories);
    // The margin is a share of income, so with an income of 0 no text is given. The bars depend on
    // expenses only and are still filled.
    EXPECT_TRUE(noIncome.marginText.isEmpty());
    EXPECT_EQ(noIncome.bars[0].category, QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(noIncome.bars[0].fill, 0.7);
    EXPECT_DOUBLE_EQ(noIncome.bars[1].fill, 0.3);

    // Without an expense the bars stay empty.
    ProjectFinancials refund(500, 0, 0, true, false, {{QStringLiteral("A"), 50}});
    EXPECT_DOUBLE_EQ(ProjectMoneyRules::profitability(refund).bars[0].fill, 0);
}

TEST(ProjectMoneyRules, DeviationSignsTheDifferenceBetweenPlannedAndUsed)
{
    // The difference is planned minus used, 1100 - 1200 = -100, so a minus sign means more was
    // spent than planned.
    const auto over = ProjectMoneyRules::deviation(1100, 1200);
    EXPECT_TRUE(over.overPlan());
    EXPECT_EQ(over.amountText, QStringLiteral("-₺100,00"));
    EXPECT_EQ(over.sentence, QStringLiteral("planlanandan fazla malzeme harcandı"));
    EXPECT_EQ(over.detail, QStringLiteral("Planlanan: ₺1.100,00   ·   Gerçekleşen: ₺1.200,00"));
    // Equal amounts do not count as over plan: zero gets a plus sign and the same sentence as a
    // saving.
    const auto even = ProjectMoneyRules::deviation(1100, 1100);
    EXPECT_FALSE(even.overPlan());
    EXPECT_EQ(even.amountText, QStringLiteral("+₺0,00"));
    EXPECT_EQ(even.sentence, QStringLiteral("planlanandan az malzeme harcandı"));
}

// Only payments count as collected; the debt of 1000 never does, even on the same invoice. All
// payments give 300.1 + 299.9 + 50 = 650. Invoice 7 gets 600, since the last payment names no
// invoice, and an invoice without payments gives 0.
TEST(ProjectMoneyRules, CollectionsAreSummedPerProjectAndPerInvoice)
{
    CariHareket debt(1, CariHareketTuru::borc, 1000, {});
    debt.faturaId = 7;
    CariHareket first(1, CariHareketTuru::odeme, 300.1, {});
    first.faturaId = 7;
    CariHareket second(1, CariHareketTuru::odeme, 299.9, {});
    second.faturaId = 7;
    CariHareket other(1, CariHareketTuru::odeme, 50, {});
    const QList<CariHareket> movements = {debt, first, second, other};
    EXPECT_DOUBLE_EQ(ProjectMoneyRules::collected(movements), 650);
    EXPECT_DOUBLE_EQ(ProjectMoneyRules::collectedOn(movements, 7), 600);
    EXPECT_DOUBLE_EQ(ProjectMoneyRules::collectedOn(movements, 8), 0);

    StokMalzeme beton(QStringLiteral("Beton"));
    beton.costPrice = 100;
    const QHash<qint64, StokMalzeme> materials = {{1, beton}};
    // A material that is not held counts nothing.
    EXPECT_DOUBLE_EQ(ProjectMoneyRules::usedMaterialCost({{1, 12}, {2, 5}}, materials), 1200);
}

struct ShortfallCase {
    const char* name;
    const char* material;
    double onHand;
    double elsewhere;
    double requested;
    const char* text;
};

class StockShortfallTextTest : public ::testing::TestWithParam<ShortfallCase> {};

TEST_P(StockShortfallTextTest, NamesTheStockThePlansAndTheShortfall)
{
    const ShortfallCase& c = GetParam();
    EXPECT_EQ(ProjectMoneyRules::stockShortfallText(QString::fromUtf8(c.material), c.onHand,
                                                    c.elsewhere, c.requested),
              QString::fromUtf8(c.text));
}

// The shortfall is what other projects planned plus the request, less the stock: 4 + 8 - 10 = 2.
// With nothing planned elsewhere that clause is left out, and 12.5 - 10 is written with a decimal
// comma as 2,5. An empty material name is replaced by "Bu malzeme".
INSTANTIATE_TEST_SUITE_P(
    Table, StockShortfallTextTest,
    ::testing::Values(
        ShortfallCase{"otherProjects", "Çimento", 10, 4, 8,
                      "Çimento'nden depoda 10 birim var, diğer projeler 4 birim planlamış. Bu "
                      "ekleme sonrası 2 birim eksik kalacak. Yine de eklemek istiyor musun?"},
        ShortfallCase{"nothingElsewhere", "Kum", 10, 0, 12.5,
                      "Kum'nden depoda 10 birim var. Bu ekleme sonrası 2,5 birim eksik kalacak. "
                      "Yine de eklemek istiyor musun?"},
        ShortfallCase{"unknownMaterial", "", 0, 0, 3,
                      "Bu malzeme'nden depoda 0 birim var. Bu ekleme sonrası 3 birim eksik "
                      "kalacak. Yine de eklemek istiyor musun?"}),
    [](const auto& info) { return std::string(info.param.name); });

// The days are counted back from the end date and its time of day is dropped: an end on 20 June at
// 17:45 with 5 days' notice rings on 15 June at 09:00. Both the end date and the number of days
// are needed; without either there is no reminder.
TEST(ProjectMoneyRules, TheReminderRingsAtNineNDaysBeforeTheEndDay)
{
    Project project(QStringLiteral("Villa"), std::nullopt);
    project.endDate = QDateTime(QDate(2026, 6, 20), QTime(17, 45)).toMSecsSinceEpoch();
    EXPECT_FALSE(ProjectMoneyRules::reminderTime(project).has_value());
    project.hatirlatmaGunOnce = 5;
    EXPECT_EQ(ProjectMoneyRules::reminderTime(project), QDateTime(QDate(2026, 6, 15), QTime(9, 0)));
    EXPECT_EQ(ProjectMoneyRules::reminderBody(project),
              QStringLiteral("Villa — bitiş tarihine 5 gün kaldı."));
    project.hatirlatmaGunOnce = 10;
    EXPECT_EQ(ProjectMoneyRules::reminderTime(project), QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    project.endDate.reset();
    EXPECT_FALSE(ProjectMoneyRules::reminderTime(project).has_value());
}

// An empty lastAgoMinutes means that nothing was ever collected; an empty threshold means the
// warning is not set up.
struct WarningCase {
    const char* name;
    std::optional<qint64> threshold;
    std::optional<qint64> lastAgoMinutes;
    bool active;
};

class CollectionWarningTest : public ::testing::TestWithParam<WarningCase> {};

TEST_P(CollectionWarningTest, WarnsOnWholeDaysWithoutACollection)
{
    const WarningCase& c = GetParam();
    const QDateTime now(QDate(2026, 6, 20), QTime(12, 0));
    Project project(QStringLiteral("Villa"), std::nullopt);
    project.tahsilatUyariGunEsigi = c.threshold;
    std::optional<QDateTime> last;
    if (c.lastAgoMinutes) {
        // addSecs takes seconds, so the minutes are multiplied by 60 and negated to lie before the
        // fixed noon.
        last = now.addSecs(-*c.lastAgoMinutes * 60);
    }
    EXPECT_EQ(ProjectMoneyRules::collectionWarningActive(project, last, now), c.active);
}

constexpr qint64 kDayMinutes = 24 * 60;

// Elapsed time is cut down to whole days and compared with the threshold, which itself already
// warns: 14 days and one hour counts as 14, while 13 days and 23 hours counts as 13 and stays
// quiet. A project without any collection warns at once if a threshold is set. With no threshold
// it does not warn, even when nothing was collected.
INSTANTIATE_TEST_SUITE_P(
    Table, CollectionWarningTest,
    ::testing::Values(WarningCase{"fourteenDaysOneHour", 14, 14 * kDayMinutes + 60, true},
                      WarningCase{"thirteenDaysTwentyThreeHours", 14, 14 * kDayMinutes - 60, false},
                      WarningCase{"exactlyFourteenDays", 14, 14 * kDayMinutes, true},
                      WarningCase{"neverCollected", 14, std::nullopt, true},
                      WarningCase{"noThreshold", std::nullopt, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The text function gets only the time of the last collection, so it says the threshold is passed
// without testing it. That decision belongs to collectionWarningActive.
TEST(ProjectMoneyRules, TheWarningLineNamesTheLatestCollection)
{
    EXPECT_EQ(ProjectMoneyRules::collectionWarningText(std::nullopt),
              QStringLiteral("Bu projede hiç tahsilat yapılmadı."));
    EXPECT_EQ(ProjectMoneyRules::collectionWarningText(QDateTime(QDate(2026, 6, 2), QTime(8, 0))),
              QStringLiteral("Son tahsilat: 02 Haz 2026 — eşik aşıldı."));
}

}  // namespace
