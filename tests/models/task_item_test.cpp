/*
 * Checks how a TaskItem reads its truth values, survives its map, and changes between done and
 * open through copyWith. copyWith leaves the source untouched and returns a new item, so each step
 * below starts from the result of an earlier one.
 */
#include <gtest/gtest.h>

#include "models/task_item.h"
#include "support/fake_clock.h"

TEST(TaskItem, TruthValuesReadWithTheirOwnDefaults)
{
    struct Case {
        QVariantMap row;
        bool allDay;
        bool remind;
        bool done;
    };
    // allDay and remind default to true but done to false, so one shared default for all three
    // would fail the first row.
    const Case cases[] = {
        {{{"title", "a"}}, true, true, false},
        {{{"title", "a"}, {"allDay", 0}}, false, true, false},
        {{{"title", "a"}, {"remind", 0}, {"done", 1}}, true, false, true},
        {{{"title", "a"}, {"allDay", 1}, {"remind", 1}, {"done", 0}}, true, true, false},
    };
    for (const Case& c : cases) {
        const TaskItem t = readRecord<TaskItem>(c.row);
        // The row's keys name the failing case, for example allDay,title for the second one.
        EXPECT_EQ(t.allDay, c.allDay) << c.row.keys().join(',').toStdString();
        EXPECT_EQ(t.remind, c.remind) << c.row.keys().join(',').toStdString();
        EXPECT_EQ(t.done, c.done) << c.row.keys().join(',').toStdString();
    }
}

TEST(TaskItem, MapRoundTrips)
{
    FakeClock clock(1700000000000);
    TaskItem t(QStringLiteral("Teklif gönder"), 1700086400000);
    t.assignedTo = 4;
    EXPECT_EQ(t.createdAt, 1700000000000);
    const RecordMap m = t.toMap();
    // Truth values are written as the integers 1 and 0.
    EXPECT_EQ(m.value(u"allDay").toLongLong(), 1);
    EXPECT_EQ(readRecord<TaskItem>(m), t);
}

TEST(TaskItem, DoneToggleSetsAndClearsDoneAt)
{
    TaskItem t(QStringLiteral("Ara"), 100);
    const TaskItem done = t.copyWith(true, 1000);
    EXPECT_TRUE(done.done);
    EXPECT_EQ(done.doneAt, 1000);

    // An empty time alone means keep the old one, so removing doneAt needs the third argument.
    const TaskItem reopened = done.copyWith(false, std::nullopt, true);
    EXPECT_FALSE(reopened.done);
    EXPECT_FALSE(reopened.doneAt.has_value());
    EXPECT_EQ(reopened.title, t.title);
    EXPECT_EQ(reopened.createdAt, t.createdAt);

    const TaskItem doneAgain = reopened.copyWith(true, 2000);
    EXPECT_EQ(doneAgain.doneAt, 2000);
    // Neither a new time nor a clear keeps the old one.
    EXPECT_EQ(doneAgain.copyWith(true).doneAt, 2000);
    // The clear wins over a time given in the same call.
    EXPECT_FALSE(doneAgain.copyWith(false, 3000, true).doneAt.has_value());
}
