/*
 * Checks how cash entries are summed into expense groups by category. Each case feeds a list of
 * entries to CashCategorySummary::summarize and compares the groups by position, so their order is
 * tested along with their names, sums and bar lengths.
 */
#include <gtest/gtest.h>

#include "engine/cash_category_summary.h"

namespace {

// The false passed to CashEntry marks an expense; income() differs from this helper only in that
// flag.
CashEntry expense(double amount, const QString& category)
{
    CashEntry entry(1, amount, false, QString());
    entry.category = category;
    return entry;
}

CashEntry income(double amount, const QString& category)
{
    CashEntry entry(1, amount, true, QString());
    entry.category = category;
    return entry;
}

}  // namespace

// The sum is in whole kuruş, so it compares exactly. The share is measured against the largest
// group, not the total: 10000 beside 30000 gives 1/3, not 1/4.
struct CategorySummaryExpected {
    QString category;
    qint64 kurus;
    double share;
};

struct CategorySummaryCase {
    const char* name;
    QList<CashEntry> entries;
    QList<CategorySummaryExpected> groups;
};

class CashCategorySummaryTest : public ::testing::TestWithParam<CategorySummaryCase> {};

TEST_P(CashCategorySummaryTest, GroupsExpensesLargestFirstWithBarsToTheLargest)
{
    const CategorySummaryCase& c = GetParam();
    const QList<CashCategorySummary::Group> groups = CashCategorySummary::summarize(c.entries);
    // Stops the test on a different count, since the loop indexes both lists by the same position.
    ASSERT_EQ(groups.size(), c.groups.size());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(groups[i].category, c.groups[i].category);
        EXPECT_EQ(groups[i].kurus, c.groups[i].kurus);
        EXPECT_DOUBLE_EQ(groups[i].share, c.groups[i].share);
    }
}

// The kuruş case pins the rounding: 0.1 and 0.2 become 10 and 20, together 30, while 1.005 must
// give 101 even though 1.005 * 100 falls just below 100.5 in a double.
INSTANTIATE_TEST_SUITE_P(
    Cases, CashCategorySummaryTest,
    ::testing::Values(
        CategorySummaryCase{"a full bar and a third",
                            {expense(100, "Yemek"), expense(300, "Malzeme")},
                            {{"Malzeme", 30000, 1.0}, {"Yemek", 10000, 1.0 / 3}}},
        CategorySummaryCase{"incomes only", {income(500, "Hakediş"), income(20, "")}, {}},
        CategorySummaryCase{"no entries", {}, {}},
        CategorySummaryCase{"incomes are left out of a category",
                            {income(1000, "Yakıt"), expense(40, "Yakıt"), expense(10, "Yakıt")},
                            {{"Yakıt", 5000, 1.0}}},
        CategorySummaryCase{"an empty category is Kategorisiz, blanks are a group of their own",
                            {expense(50, ""), expense(25, "  "), expense(25, "")},
                            {{"Kategorisiz", 7500, 1.0}, {"  ", 2500, 1.0 / 3}}},
        // Each entry is rounded once and the group sums the rounded kuruş.
        CategorySummaryCase{"kuruş",
                            {expense(0.1, "Çay"), expense(0.2, "Çay"), expense(1.005, "Su")},
                            {{"Su", 101, 1.0}, {"Çay", 30, 30.0 / 101}}},
        CategorySummaryCase{"equal sums keep the order their first entry came in",
                            {expense(10, "B"), expense(10, "A"), expense(5, "C")},
                            {{"B", 1000, 1.0}, {"A", 1000, 1.0}, {"C", 500, 0.5}}}),
    [](const ::testing::TestParamInfo<CategorySummaryCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so other bytes
        // become "_". The cast matters because isalnum is undefined for negative char values,
        // which the UTF-8 bytes of "ş" may be.
        std::string name;
        for (const char* c = info.param.name; *c; ++c) {
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        }
        return name;
    });
