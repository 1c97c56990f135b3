/*
 * Checks three calculations made when a service request is worked on and completed: the validation
 * of what is charged, the total in rounded money and the merging of template items into a
 * checklist. Validation and merging run as tables of named cases, the total as plain tests. The
 * functions are called statically with values, so no database or object has to be set up. In the
 * validation table the order of the checks matters, because the first failure decides the message.
 */
#include <gtest/gtest.h>

#include "engine/servis_service.h"
#include "utils/money.h"

namespace {

struct CompletionCase {
    const char* name;
    std::optional<qint64> cashBookId;
    SatisOdemeTuru odemeTuru;
    QList<ServisParcaKullanimi> parts;
    double iscilik;
    const char* message;  // null: valid
};

class ValidateCompletionTest : public ::testing::TestWithParam<CompletionCase> {};

// The two ids are fixed because the cases differ in quantity and unit price alone.
ServisParcaKullanimi part(double miktar, double birimFiyat)
{
    return ServisParcaKullanimi(1, 2, miktar, birimFiyat);
}

}  // namespace

// Several cases break more than one rule at once on purpose; the message that comes back shows
// which rule is tested first.
TEST_P(ValidateCompletionTest, FirstFailingTestWins)
{
    const CompletionCase& c = GetParam();
    const std::optional<QString> message =
        ServisService::validateCompletion(c.cashBookId, c.odemeTuru, c.parts, c.iscilik);
    if (c.message) {
        // Comparing the optional with a plain QString also fails when it is empty, so a missing
        // message cannot pass. The expected text is UTF-8 because of the Turkish letters.
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    } else {
        EXPECT_EQ(message, std::nullopt);
    }
}

// Labour is tested before the parts, and the parts one after another, quantity before price within
// each. So {1, -5} followed by {0, 10} reports the price of the first part and not the quantity of
// the second. A part with price 0 is allowed in itself, but the total must not be zero. The cash
// book is needed for nakit and not for veresiye; labour may be 0 when the parts bring money, as in
// cashIntoBook.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValidateCompletionTest,
    ::testing::Values(
        CompletionCase{"labourBeforeParts",
                       3,
                       SatisOdemeTuru::nakit,
                       {part(0, 10)},
                       -1,
                       "İşçilik ücreti negatif olamaz."},
        CompletionCase{"quantityBeforePrice",
                       3,
                       SatisOdemeTuru::nakit,
                       {part(0, -5)},
                       10,
                       "Parça miktarı sıfırdan büyük olmalı."},
        CompletionCase{"priceOfFirstPartBeforeSecond",
                       3,
                       SatisOdemeTuru::nakit,
                       {part(1, -5), part(0, 10)},
                       10,
                       "Parça fiyatı negatif olamaz."},
        CompletionCase{"nothingToCharge",
                       3,
                       SatisOdemeTuru::nakit,
                       {},
                       0,
                       "Toplam tutar sıfır olamaz — işçilik ücreti veya parça girin."},
        CompletionCase{"freePartOnly",
                       3,
                       SatisOdemeTuru::nakit,
                       {part(2, 0)},
                       0,
                       "Toplam tutar sıfır olamaz — işçilik ücreti veya parça girin."},
        CompletionCase{"cashWithoutBook",
                       std::nullopt,
                       SatisOdemeTuru::nakit,
                       {},
                       100,
                       "Nakit tahsilat için bir kasa seçin."},
        CompletionCase{
            "creditNeedsNoBook", std::nullopt, SatisOdemeTuru::veresiye, {}, 100, nullptr},
        CompletionCase{"cashIntoBook", 3, SatisOdemeTuru::nakit, {part(1, 50)}, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServisService, TotalIsLabourPlusEveryLine)
{
    // 2 × 100 + 1 × 50 + 300 = 550; with no parts the total is the labour alone.
    EXPECT_DOUBLE_EQ(ServisService::computeTotal({part(2, 100), part(1, 50)}, 300), 550);
    EXPECT_DOUBLE_EQ(ServisService::computeTotal({}, 300), 300);
}

// Each part's line is rounded to the kuruş once and the total adds the rounded lines, as the
// form and the booked entry show them: 1,5 × 10,17 is 15,26, three of them 45,78 (the unrounded
// sum, 45,765, would show 45,77 on one and 45,76 on another).
TEST(ServisService, TotalAddsLinesRoundedToTheKurus)
{
    struct Case {
        const char* name;
        QList<ServisParcaKullanimi> parts;
        double labour;
        double total;
    };
    const QList<Case> cases = {
        {"oneLine", {part(1.5, 10.17)}, 0, 15.26},
        {"threeLines", {part(1.5, 10.17), part(1.5, 10.17), part(1.5, 10.17)}, 0, 45.78},
        {"labourRounded", {part(3, 0.335)}, 100.005, 101.02},
        {"tenthsAddUp", {part(1, 0.1), part(1, 0.2)}, 0, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly and not with EXPECT_DOUBLE_EQ: adding 0.1 and 0.2 as doubles does not
        // give the double 0.3, so tenthsAddUp passes only when the total is free of such residue.
        EXPECT_EQ(ServisService::computeTotal(c.parts, c.labour), c.total);
        qint64 lines = 0;
        for (const ServisParcaKullanimi& p : c.parts) {
            lines += Money::kurus(p.lineTotal());
        }
        // In whole kuruş, the total less the labour must equal the sum of the separately rounded
        // lines, which ties the total to what a reader gets by adding up the printed lines.
        EXPECT_EQ(Money::kurus(c.total) - Money::kurus(c.labour), lines);
    }
}

namespace {

struct TemplateItemsCase {
    const char* name;
    QList<ChecklistItem> checklist;
    QStringList items;
    QList<ChecklistItem> expected;
};

class WithTemplateItemsTest : public ::testing::TestWithParam<TemplateItemsCase> {};

}  // namespace

TEST_P(WithTemplateItemsTest, AddsOnlyWhatTheChecklistLacks)
{
    // The expected list is compared whole, so order, text and done flags all count.
    const TemplateItemsCase& c = GetParam();
    EXPECT_EQ(ServisService::withTemplateItems(c.checklist, c.items), c.expected);
}

// The existing checklist comes first, unchanged in order and done flags; template items whose text
// it lacks follow as open ones. Thus a ticked "Filtre" stays ticked and appears once. The
// comparison is case sensitive: "gaz" does not cover "Gaz", so both remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, WithTemplateItemsTest,
    ::testing::Values(TemplateItemsCase{"emptyChecklistTakesAllOpen",
                                        {},
                                        {QStringLiteral("Filtre"), QStringLiteral("Gaz")},
                                        {ChecklistItem(QStringLiteral("Filtre"), false),
                                         ChecklistItem(QStringLiteral("Gaz"), false)}},
                      TemplateItemsCase{"doneItemStaysDoneAndIsNotRepeated",
                                        {ChecklistItem(QStringLiteral("Filtre"), true)},
                                        {QStringLiteral("Filtre"), QStringLiteral("Gaz")},
                                        {ChecklistItem(QStringLiteral("Filtre"), true),
                                         ChecklistItem(QStringLiteral("Gaz"), false)}},
                      TemplateItemsCase{"typedItemsKeepTheirPlaceBeforeTheTemplate",
                                        {ChecklistItem(QStringLiteral("Kablo"), false)},
                                        {QStringLiteral("Gaz")},
                                        {ChecklistItem(QStringLiteral("Kablo"), false),
                                         ChecklistItem(QStringLiteral("Gaz"), false)}},
                      TemplateItemsCase{"textMatchesExactly",
                                        {ChecklistItem(QStringLiteral("gaz"), false)},
                                        {QStringLiteral("Gaz")},
                                        {ChecklistItem(QStringLiteral("gaz"), false),
                                         ChecklistItem(QStringLiteral("Gaz"), false)}},
                      TemplateItemsCase{"noItemsChangesNothing",
                                        {ChecklistItem(QStringLiteral("Kablo"), true)},
                                        {},
                                        {ChecklistItem(QStringLiteral("Kablo"), true)}}),
    [](const auto& info) { return std::string(info.param.name); });
