/*
 * Checks a proxy that shows a model's records in one of several orders and through a filter. The
 * rules come either from a subclass or from functions given to the constructor, and one table of
 * cases runs against both so that they must agree. Records that compare equal have to keep the
 * order in which they were loaded.
 */
#include <gtest/gtest.h>

#include <optional>

#include "widgets/record_order_proxy.h"
#include "widgets/record_table_model.h"

namespace {

struct Dated {
    qint64 id;
    QString name;
    qint64 day;
};

// Two orders: by day, latest first, or by name; with a day chosen, only that day's records.
class DatedOrder : public RecordOrderProxy<Dated> {
public:
    enum Sort { latestFirst, byName };
    // With 2 given here, sort indexes 0 and 1 are kept; the cases show 7 and -1 falling back to 0.
    explicit DatedOrder(RecordTableModel<Dated>* source) : RecordOrderProxy(source, 2) {}

    // The filter reads m_day, so the proxy must be told to ask accepts() again; without that, the
    // rows of the day before would stay.
    void onlyDay(std::optional<qint64> day)
    {
        m_day = day;
        invalidateFilter();
    }

protected:
    // A three-way comparison: zero leaves two records in their loaded order. The days are passed
    // the other way round so that the later one leads, day 2 before day 1.
    int compare(const Dated& a, const Dated& b) const override
    {
        return sortIndex() == byName ? a.name.compare(b.name) : order(b.day, a.day);
    }
    bool accepts(const Dated& record) const override { return !m_day || record.day == *m_day; }

private:
    std::optional<qint64> m_day;
};

QStringList namesOf(const QList<Dated>& records)
{
    QStringList names;
    for (const Dated& record : records) {
        names.append(record.name);
    }
    return names;
}

struct OrderCase {
    const char* what;
    int sortIndex;
    std::optional<qint64> day;
    QStringList shown;
};

// Loaded as "b1", "a2", "c2", "a1": the equal ones keep that order in every order.
const OrderCase kOrderCases[] = {
    {"latest first, equal days as loaded", DatedOrder::latestFirst, {}, {"a2", "c2", "b1", "a1"}},
    {"by name", DatedOrder::byName, {}, {"a1", "a2", "b1", "c2"}},
    {"an unknown order is the first", 7, {}, {"a2", "c2", "b1", "a1"}},
    {"a negative order is the first", -1, {}, {"a2", "c2", "b1", "a1"}},
    {"one day only", DatedOrder::byName, 1, {"a1", "b1"}},
    {"a day with no record", DatedOrder::latestFirst, 5, {}},
};

TEST(RecordOrderProxyTest, ShowsTheChosenOrderAndFilterWithEqualRecordsInTheLoadedOrder)
{
    RecordTableModel<Dated> model({{QStringLiteral("Ad"), [](const Dated& d) { return d.name; }}});
    DatedOrder proxy(&model);
    model.setRows({{1, QStringLiteral("b1"), 1},
                   {2, QStringLiteral("a2"), 2},
                   {3, QStringLiteral("c2"), 2},
                   {4, QStringLiteral("a1"), 1}});
    for (const OrderCase& c : kOrderCases) {
        proxy.setSortIndex(c.sortIndex);
        proxy.onlyDay(c.day);
        EXPECT_EQ(namesOf(proxy.shown()), c.shown) << c.what;
        // The proxy reports the order really in use, so 7 and -1 read back as 0.
        EXPECT_EQ(proxy.sortIndex(), c.sortIndex == DatedOrder::byName ? 1 : 0) << c.what;
    }
}

TEST(RecordOrderProxyTest, OrderAndFilterGivenAsFunctionsActAsASubclassWould)
{
    RecordTableModel<Dated> model({{QStringLiteral("Ad"), [](const Dated& d) { return d.name; }}});
    // The filter holds a reference to this variable, so it is declared before the proxy and
    // outlives it.
    std::optional<qint64> day;
    // Here the order is a "comes before" test rather than a three-way one. For equal records it is
    // false both ways, which leaves them as loaded.
    RecordOrderProxy<Dated> proxy(
        &model, 2,
        [](const Dated& a, const Dated& b, int sort) {
            return sort == DatedOrder::byName ? a.name < b.name : a.day > b.day;
        },
        [&day](const Dated& record) { return !day || record.day == *day; });
    model.setRows({{1, QStringLiteral("b1"), 1},
                   {2, QStringLiteral("a2"), 2},
                   {3, QStringLiteral("c2"), 2},
                   {4, QStringLiteral("a1"), 1}});
    for (const OrderCase& c : kOrderCases) {
        proxy.setSortIndex(c.sortIndex);
        day = c.day;
        // Assigning the day tells the proxy nothing, so the filter is run again by hand.
        proxy.refilter();
        EXPECT_EQ(namesOf(proxy.shown()), c.shown) << c.what;
    }
}

TEST(RecordOrderProxyTest, RowsReadAgainTakeTheirPlaceInTheChosenOrder)
{
    RecordTableModel<Dated> model({{QStringLiteral("Ad"), [](const Dated& d) { return d.name; }}});
    DatedOrder proxy(&model);
    proxy.setSortIndex(DatedOrder::latestFirst);
    model.setRows({{1, QStringLiteral("old"), 1}});
    // The order is not set again: the new record with day 9 must move ahead of day 1 by itself
    // when the rows are replaced.
    model.setRows({{1, QStringLiteral("old"), 1}, {2, QStringLiteral("new"), 9}});
    EXPECT_EQ(namesOf(proxy.shown()), (QStringList{"new", "old"}));
}

TEST(RecordOrderProxyTest, SoonerDaysLeadAndUndatedOnesTrailKeepingTheirLoadedOrder)
{
    struct Due {
        qint64 id;
        QString name;
        std::optional<qint64> day;
    };
    RecordTableModel<Due> model({{QStringLiteral("Ad"), [](const Due& d) { return d.name; }}});
    RecordOrderProxy<Due> proxy(
        &model, 1,
        [](const Due& a, const Due& b, int) { return RecordOrderProxy<Due>::sooner(a.day, b.day); },
        {});
    model.setRows({{1, QStringLiteral("none1"), std::nullopt},
                   {2, QStringLiteral("late"), 30},
                   {3, QStringLiteral("soon"), -5},
                   {4, QStringLiteral("none2"), std::nullopt},
                   {5, QStringLiteral("zero"), 0},
                   {6, QStringLiteral("late2"), 30}});
    QStringList names;
    for (const Due& due : proxy.shown()) {
        names.append(due.name);
    }
    EXPECT_EQ(names, (QStringList{"soon", "zero", "late", "late2", "none1", "none2"}));
}

}  // namespace
