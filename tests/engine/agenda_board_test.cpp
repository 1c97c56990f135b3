/*
 * Checks how AgendaBoard merges tasks, documents and service requests into one list of entries and
 * sorts those into day groups. A board is built once from the three lists; sections() then takes
 * an optional person and the current moment and answers with positions into entries(), which
 * taskOf() and requestOf() turn back into the records. Days are local calendar days, so the
 * grouping tests hold a LocalTimeZone while they compute timestamps and while they ask for
 * sections. The remaining tests cover what is left out, the person filter, the choices offered for
 * it and the order of completed tasks.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include "engine/agenda_board.h"
#include "support/local_time_zone.h"

namespace {

using Group = AgendaBoard::Group;
using Kind = AgendaBoard::Kind;

// 12 March 2025, a Wednesday, 10:00 in Istanbul.
const QDate kToday(2025, 3, 12);
const QTime kNowTime(10, 0);

// Converts local wall time, so the result depends on the zone in force at the call: create the
// LocalTimeZone before calling this.
qint64 at(const QDate& day, const QTime& time = QTime(0, 0))
{
    return QDateTime(day, time).toMSecsSinceEpoch();
}

// The id is set by hand because nothing is stored here. It also goes into the title, which lets a
// test tell from the title which task was kept.
TaskItem task(qint64 id, qint64 due, bool done = false)
{
    TaskItem item(QStringLiteral("Görev %1").arg(id), due);
    item.id = id;
    item.done = done;
    return item;
}

DueDocument document(qint64 id, std::optional<qint64> expiry,
                     std::optional<qint64> person = std::nullopt)
{
    return {id,
            person,
            QStringLiteral("Belge %1").arg(id),
            QStringLiteral("/yok.pdf"),
            QStringLiteral("SGK"),
            expiry};
}

// The default status is one the board lists, so a test that wants a request hidden has to pass
// another status or no planned time.
ServisTalebi request(qint64 id, std::optional<qint64> planned,
                     ServisDurumu durum = ServisDurumu::atandi,
                     std::optional<qint64> technician = std::nullopt)
{
    ServisTalebi talep(1);
    talep.id = id;
    talep.planlanmaTs = planned;
    talep.durum = durum;
    talep.teknisyenId = technician;
    return talep;
}

// Where the one entry of `board` went; none when it is in no group.
std::optional<Group> placeOf(const AgendaBoard& board, qint64 nowMs)
{
    const AgendaBoard::Sections sections = board.sections(std::nullopt, nowMs);
    // Casting the index back to Group needs the enumerators to be numbered from 0 in the order of
    // the groups array. The first group that is not empty wins, so the answer means something only
    // for a board with one entry.
    for (int group = 0; group < AgendaBoard::kGroupCount; ++group) {
        if (!sections.groups[size_t(group)].isEmpty()) {
            return Group(group);
        }
    }
    return std::nullopt;
}

// dayOffset counts calendar days from kToday and time is the wall time on that day; together they
// give the entry's moment.
struct GroupCase {
    const char* name;
    Kind kind;
    int dayOffset;
    QTime time;
    Group expected;
};

class AgendaGroupingTest : public ::testing::TestWithParam<GroupCase> {
protected:
    // A member, so the zone is already set when the test body computes its first timestamp and
    // stays set until the test ends.
    LocalTimeZone m_zone{"Europe/Istanbul"};
};

TEST_P(AgendaGroupingTest, EachEntryFallsIntoTheGroupOfItsDay)
{
    const GroupCase& c = GetParam();
    const qint64 now = at(kToday, kNowTime);
    // Moves by calendar days before converting, so the wall time stays as given whatever the
    // length of the days between.
    const qint64 when = at(kToday.addDays(c.dayOffset), c.time);
    AgendaBoard board;
    switch (c.kind) {
    case Kind::task:
        board = AgendaBoard({task(1, when)}, {}, {});
        break;
    case Kind::document:
        board = AgendaBoard({}, {document(1, when)}, {});
        break;
    case Kind::servis:
        board = AgendaBoard({}, {}, {request(1, when)});
        break;
    }
    // Makes sure the entry exists, so that a wrong group below is a matter of grouping and not of
    // an item the board dropped.
    ASSERT_EQ(board.entries().size(), 1);
    EXPECT_EQ(placeOf(board, now), c.expected);
}

// The day decides, not the hour: with now at 10:00, a task due at 08:00 and a document expired at
// 07:30 still belong to bugun, and only earlier days are gecikmis. buHafta is counted from today
// and not by calendar week: day 2 to day 6 are in it, and day 7 at 00:00 is already sonra,
// although today is a Wednesday.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgendaGroupingTest,
    ::testing::Values(
        GroupCase{"OverdueTask", Kind::task, -1, QTime(0, 0), Group::gecikmis},
        GroupCase{"DocumentExpiredLastYear", Kind::document, -365, QTime(0, 0), Group::gecikmis},
        GroupCase{"DocumentInThreeYears", Kind::document, 3 * 365, QTime(0, 0), Group::sonra},
        GroupCase{"DocumentExpiredThisMorning", Kind::document, 0, QTime(7, 30), Group::bugun},
        GroupCase{"DocumentExpiringTonight", Kind::document, 0, QTime(23, 0), Group::bugun},
        GroupCase{"TaskDueEarlierToday", Kind::task, 0, QTime(8, 0), Group::bugun},
        GroupCase{"AllDayTaskToday", Kind::task, 0, QTime(0, 0), Group::bugun},
        GroupCase{"TaskTomorrowEvening", Kind::task, 1, QTime(21, 0), Group::yarin},
        GroupCase{"VisitTheDayAfter", Kind::servis, 2, QTime(9, 0), Group::buHafta},
        GroupCase{"TaskSixDaysAhead", Kind::task, 6, QTime(23, 59), Group::buHafta},
        GroupCase{"TaskSevenDaysAhead", Kind::task, 7, QTime(0, 0), Group::sonra}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AgendaBoardTest, ClosedOrUnplannedRequestsDoneTasksAndUndatedDocumentsAreNotListed)
{
    LocalTimeZone zone{"Europe/Istanbul"};
    const qint64 now = at(kToday, kNowTime);
    const qint64 tomorrow = at(kToday.addDays(1), QTime(9, 0));
    const AgendaBoard board(
        {task(1, tomorrow), task(2, tomorrow, /*done=*/true)},
        {document(1, tomorrow), document(2, std::nullopt)},
        {request(1, tomorrow, ServisDurumu::tamamlandi), request(2, tomorrow, ServisDurumu::iptal),
         request(3, std::nullopt), request(4, tomorrow, ServisDurumu::sahaTamamlandi)});
    // The done task is an entry, but only of the completed section.
    ASSERT_EQ(board.entries().size(), 4);
    const AgendaBoard::Sections sections = board.sections(std::nullopt, now);
    const QList<int>& yarin = sections.groups[size_t(Group::yarin)];
    // Task 1, document 1 and request 4. A request in sahaTamamlandi is still listed, while
    // tamamlandi and iptal are not.
    ASSERT_EQ(yarin.size(), 3);
    QList<Kind> kinds;
    for (const int place : yarin) {
        kinds.append(board.entries().at(place).kind);
    }
    // Same moment: tasks, documents, requests in the order they were read.
    EXPECT_EQ(kinds, (QList<Kind>{Kind::task, Kind::document, Kind::servis}));
    // Goes from position to entry to request. The two requests dropped before it make its id
    // differ from any count of listed requests.
    EXPECT_EQ(board.requestOf(board.entries().at(yarin.last())).id, 4);
    EXPECT_EQ(sections.openCount(), 3);
    // A position in entries(), not an id: task 2 was read second and so stands at 1.
    EXPECT_EQ(sections.completed, QList<int>{1});
}

TEST(AgendaBoardTest, TomorrowStartsAtMidnightAlsoAfterAShortDay)
{
    // 30 March 2025 in Berlin has 23 hours: the next day still starts at its own midnight.
    LocalTimeZone zone{"Europe/Berlin"};
    const qint64 now = at(QDate(2025, 3, 30), QTime(10, 0));
    // Adding 24 hours to the start of 30 March would reach 01:00 on the 31st, and this task, due
    // at 00:00, would still count as today.
    const AgendaBoard board({task(1, at(QDate(2025, 3, 31)))}, {}, {});
    EXPECT_EQ(placeOf(board, now), Group::yarin);
    // 6 April is seven days ahead. Seven times 24 hours would end at 01:00 on that day and wrongly
    // keep the task in buHafta.
    const AgendaBoard weekEnd({task(1, at(QDate(2025, 4, 6)))}, {}, {});
    EXPECT_EQ(placeOf(weekEnd, now), Group::sonra);
}

TEST(AgendaBoardTest, APersonFilterKeepsTheirTasksAndVisitsAndEveryDoneTask)
{
    LocalTimeZone zone{"Europe/Istanbul"};
    const qint64 now = at(kToday, kNowTime);
    const qint64 day = at(kToday.addDays(1));
    TaskItem mine = task(1, day);
    mine.assignedTo = 7;
    TaskItem theirs = task(2, day);
    theirs.assignedTo = 8;
    TaskItem doneTheirs = task(3, day, true);
    doneTheirs.assignedTo = 8;
    // Positions are 0 to 3 for the tasks in this order, 4 for the document, 5 and 6 for the
    // requests. Task 4 has no assignee: it counts without a filter and drops out under one.
    const AgendaBoard board(
        {mine, theirs, task(4, day), doneTheirs}, {document(1, day, /*person=*/7)},
        {request(1, day, ServisDurumu::atandi, 7), request(2, day, ServisDurumu::atandi, 8)});

    const AgendaBoard::Sections all = board.sections(std::nullopt, now);
    // Three open tasks, one document and two requests; the done task is not open.
    EXPECT_EQ(all.openCount(), 6);

    const AgendaBoard::Sections filtered = board.sections(7, now);
    QList<QString> kept;
    for (const int place : filtered.groups[size_t(Group::yarin)]) {
        const AgendaBoard::Entry& entry = board.entries().at(place);
        kept.append(entry.kind == Kind::task
                        ? board.taskOf(entry).title
                        : QStringLiteral("talep %1").arg(*board.requestOf(entry).id));
    }
    // The document of person 7 is not theirs to do: documents never pass a person filter.
    EXPECT_EQ(kept, (QList<QString>{QStringLiteral("Görev 1"), QStringLiteral("talep 1")}));
    // The done task belongs to person 8 and is still kept for person 7. The 3 is its position,
    // which here happens to equal its id.
    EXPECT_EQ(filtered.completed, QList<int>{3});
    EXPECT_TRUE(filtered.showsList());

    // Someone with nothing open still sees the list while a task is done.
    EXPECT_EQ(board.sections(99, now).openCount(), 0);
    EXPECT_TRUE(board.sections(99, now).showsList());
    EXPECT_FALSE(AgendaBoard({}, {}, {}).sections(std::nullopt, now).showsList());
}

TEST(AgendaBoardTest, FilterPersonsAreTheAssigneesAndListedTechniciansInTurkishOrder)
{
    // A fixed moment will do, since filterPersons() takes no current time and does no grouping by
    // day.
    const qint64 day = 1'800'000'000'000;
    auto person = [](qint64 id, const char* name) {
        Employee employee(QString::fromUtf8(name), QStringLiteral("calisan"));
        employee.id = id;
        return employee;
    };
    const QList<Employee> people = {person(1, "Zeynep"), person(2, "Çetin"), person(3, "Ahmet"),
                                    person(4, "Bora"), person(5, "Deniz")};
    TaskItem done = task(1, day, true);
    done.assignedTo = 2;
    TaskItem open = task(2, day);
    open.assignedTo = 1;
    // Nobody in the people list has id 42, so this assignee yields no choice.
    TaskItem stranger = task(3, day);
    stranger.assignedTo = 42;
    const AgendaBoard board({done, open, stranger}, {},
                            {request(1, day, ServisDurumu::atandi, 3),
                             // A completed visit is not listed, so its technician is no choice.
                             request(2, day, ServisDurumu::tamamlandi, 4)});
    // Of the five people, Zeynep has an open task, Çetin a done one and Ahmet a listed visit.
    // Nothing refers to Deniz.
    QStringList names;
    for (const Employee& employee : board.filterPersons(people)) {
        names.append(employee.fullName);
    }
    // "Ç" comes after "C", before "D".
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ahmet"), QStringLiteral("Çetin"),
                                  QStringLiteral("Zeynep")}));
}

TEST(AgendaBoardTest, CompletedTasksComeMostRecentlyDoneFirst)
{
    TaskItem early = task(1, 0, true);
    early.doneAt = 1000;
    TaskItem late = task(2, 0, true);
    late.doneAt = 5000;
    TaskItem unknown = task(3, 0, true);
    // Positions are early 0, unknown 1, late 2. The latest doneAt comes first, 5000 before 1000,
    // and a task without doneAt goes last, which gives 2, 0, 1; the open task at 3 is left out.
    const AgendaBoard board({early, unknown, late, task(4, 0)}, {}, {});
    EXPECT_EQ(board.sections(std::nullopt, 0).completed, (QList<int>{2, 0, 1}));
}

}  // namespace
