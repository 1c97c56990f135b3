#include <gtest/gtest.h>

#include "engine/hakedis_metraj_service.h"

namespace {

Hakedis payment(qint64 id, qint64 date)
{
    Hakedis h(1, date, 0);
    h.id = id;
    return h;
}

PozKalemi item(qint64 id, double contractQuantity, double unitPrice)
{
    PozKalemi k(1, 0, QStringLiteral("Kalem"), QStringLiteral("m²"), contractQuantity, unitPrice);
    k.id = id;
    return k;
}

// Two items priced 100 and 50, surveyed by the payments below in turn. Each row types the
// quantities of one new survey (a missing value is a blank field) after the earlier ones.
struct SurveyCase {
    const char* name;
    // The quantities of the earlier surveys, one map per payment in date order.
    QList<CumulativeMap> earlier;
    // What the new survey types; an item not here is left blank.
    CumulativeMap typed;
    qint64 amountKurus;
    // What the new survey stores for items 1 and 2.
    double stored1;
    double stored2;
};

class HakedisSurveyTest : public ::testing::TestWithParam<SurveyCase> {};

TEST_P(HakedisSurveyTest, PaysTheIncreaseOverWhatWasBilled)
{
    const SurveyCase& c = GetParam();
    const QList<PozKalemi> items = {item(1, 200, 100), item(2, 100, 50)};
    QList<Hakedis> payments;
    QList<MetrajGirisi> entries;
    for (int i = 0; i < c.earlier.size(); ++i) {
        payments.append(payment(10 + i, 1000 * (i + 1)));
        for (auto it = c.earlier.at(i).cbegin(); it != c.earlier.at(i).cend(); ++it) {
            entries.append(MetrajGirisi(10 + i, it.key(), it.value()));
        }
    }
    const CumulativeMap previous = HakedisMetrajService::previousCumulative(payments, entries);
    const CumulativeMap billed = HakedisMetrajService::highestCumulative(payments, entries);
    CumulativeMap current;
    for (const PozKalemi& k : items) {
        current.insert(*k.id, c.typed.value(*k.id, previous.value(*k.id, 0.0)));
    }
    EXPECT_EQ(HakedisMetrajService::computeAmountKurus(current, items, billed), c.amountKurus);
    EXPECT_DOUBLE_EQ(current.value(1), c.stored1);
    EXPECT_DOUBLE_EQ(current.value(2), c.stored2);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HakedisSurveyTest,
    ::testing::Values(
        SurveyCase{"raisedAndLowered", {{{1, 10}, {2, 4}}}, {{1, 15}, {2, 3}}, 50000, 15, 3},
        // After 15/3 on top of 10/4, a survey at 15/6 pays item 2 over its 4, not over 3.
        SurveyCase{"loweredThenRaised",
                   {{{1, 10}, {2, 4}}, {{1, 15}, {2, 3}}},
                   {{1, 15}, {2, 6}},
                   10000,
                   15,
                   6},
        SurveyCase{"blanksKeepThePrevious", {{{1, 10}, {2, 4}}}, {{1, 12}}, 20000, 12, 4},
        SurveyCase{"nothingChanged", {{{1, 10}, {2, 4}}}, {}, 0, 10, 4},
        // Payments typed by hand before the first item have no survey: all of it is new.
        SurveyCase{"afterManualPayments", {{}, {}}, {{1, 3}, {2, 2}}, 40000, 3, 2},
        SurveyCase{"decimalQuantities", {{{1, 10.1}}}, {{1, 10.3}}, 2000, 10.3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HakedisMetrajServiceTest, TheLatestPaymentInDateThenIdOrderCounts)
{
    // P1 (id 1) at 10 and P2 (id 2) at 15; "Geri Al" put P1 back at the end of the list.
    const QList<Hakedis> shown = {payment(2, 2000), payment(1, 1000)};
    const QList<MetrajGirisi> entries = {MetrajGirisi(1, 7, 10), MetrajGirisi(2, 7, 15)};
    const QList<Hakedis> ordered = HakedisMetrajService::inPaymentOrder(shown);
    EXPECT_EQ(HakedisMetrajService::previousCumulative(ordered, entries).value(7), 15);
    // Same day: the higher id is the later one.
    const QList<Hakedis> sameDay =
        HakedisMetrajService::inPaymentOrder({payment(9, 1000), payment(3, 1000)});
    EXPECT_EQ(HakedisMetrajService::previousCumulative(
                  sameDay, {MetrajGirisi(9, 7, 4), MetrajGirisi(3, 7, 8)})
                  .value(7),
              4);
    // A payment not in the list (its deletion pending) counts for neither map.
    const QList<Hakedis> onlyP1 = {payment(1, 1000)};
    EXPECT_EQ(HakedisMetrajService::previousCumulative(onlyP1, entries).value(7), 10);
    EXPECT_EQ(HakedisMetrajService::highestCumulative(onlyP1, entries).value(7), 10);
}

struct PercentCase {
    double contract;
    double cumulative;
    int percent;
};

class PozCompletionTest : public ::testing::TestWithParam<PercentCase> {};

TEST_P(PozCompletionTest, IsHeldBetween0And999)
{
    const PercentCase& c = GetParam();
    EXPECT_EQ(HakedisMetrajService::completionPercent(item(1, c.contract, 15), c.cumulative),
              c.percent);
}

INSTANTIATE_TEST_SUITE_P(Table, PozCompletionTest,
                         ::testing::Values(PercentCase{200, 50, 25}, PercentCase{200, 5000, 999},
                                           PercentCase{200, 0, 0}, PercentCase{0, 50, 0},
                                           PercentCase{200, -10, 0}, PercentCase{3, 1, 33}));

struct HeaderCase {
    const char* name;
    QList<double> amounts;
    std::optional<double> quote;
    const char* header;
};

class HakedisHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HakedisHeaderTest, ShowsTheShareOfTheAcceptedQuote)
{
    const HeaderCase& c = GetParam();
    QList<Hakedis> payments;
    for (double amount : c.amounts) {
        payments.append(Hakedis(1, 0, amount));
    }
    EXPECT_EQ(HakedisMetrajService::headerText(payments, c.quote), QString::fromUtf8(c.header));
}

INSTANTIATE_TEST_SUITE_P(
    Table, HakedisHeaderTest,
    ::testing::Values(
        HeaderCase{"noQuote", {100, 50}, std::nullopt, "Hakediş (2)"},
        HeaderCase{"zeroQuote", {100}, 0.0, "Hakediş (1)"},
        HeaderCase{"capped", {100, 50}, 10.0, "Hakediş: ₺150,00 / Teklif: ₺10,00 (%999)"},
        HeaderCase{"none", {}, 1000.0, "Hakediş: ₺0,00 / Teklif: ₺1.000,00 (%0)"},
        HeaderCase{"share", {1250.5}, 5000.0, "Hakediş: ₺1.250,50 / Teklif: ₺5.000,00 (%25)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HakedisMetrajServiceTest, ReadsTypedQuantitiesTheTurkishWay)
{
    EXPECT_FALSE(HakedisMetrajService::readQuantity(QStringLiteral("  ")).value);
    EXPECT_TRUE(HakedisMetrajService::readQuantity(QStringLiteral("  ")).ok);
    EXPECT_EQ(HakedisMetrajService::readQuantity(QStringLiteral("12,5")).value, 12.5);
    EXPECT_EQ(HakedisMetrajService::readQuantity(QStringLiteral("1.500")).value, 1500);
    EXPECT_FALSE(HakedisMetrajService::readQuantity(QStringLiteral("12a")).ok);
}

}  // namespace
