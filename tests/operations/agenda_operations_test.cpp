/*
 * Runs the agenda's operations and checks two results side by side: the row left in the database
 * and the reminders waiting in the recording notifier. The clock stands still unless a test moves
 * it, so whether a due time is past or ahead is fixed. The board tests check how tasks, documents
 * and service requests come together in one list, and some tests run again as a client of the
 * office to show that the data goes there while the reminders stay here.
 */
#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

#include "data/task_result.h"
#include "models/document_record.h"
#include "operations/agenda_operations.h"
#include "operations/operations_fixture.h"
#include "services/notification_service.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/recording_notifier.h"
#include "utils/clock.h"

namespace {

// The agenda's writes and reminders over a real database file, with the reminders recorded and
// the clock at 10:00 on 12 March 2025 in Istanbul.
class AgendaOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        clock = std::make_unique<FakeClock>(at(today, QTime(10, 0)));
        auto recording = std::make_unique<RecordingNotifier>();
        // Taken before the move, because the service then owns the recorder. The pointer is good
        // only while that service is installed.
        notifier = recording.get();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::move(recording)));
    }
    // Undone in the reverse order of SetUp: the service goes first, while the clock and the
    // database are still there.
    void TearDown() override
    {
        NotificationService::setInstance(nullptr);
        clock.reset();
        OperationsFixture::TearDown();
    }

    // Reads the day and time in the local zone, which the fixture sets to Istanbul (UTC+3): 10:00
    // on 12 March is 07:00 UTC, and the default midnight is 21:00 UTC of the day before.
    static qint64 at(const QDate& day, const QTime& time = QTime(0, 0))
    {
        return QDateTime(day, time).toMSecsSinceEpoch();
    }
    // An all-day task carries the midnight that starts its day as its due time, so the hour at
    // which it rings must come from the operations.
    static TaskItem newTask(const QString& title, qint64 due, bool allDay = true)
    {
        TaskItem task(title, due);
        task.allDay = allDay;
        return task;
    }
    // Looks in the database itself, so a test sees what was written and not only what the
    // operation returned; empty when the task is gone.
    static std::optional<TaskItem> stored(qint64 id)
    {
        for (const TaskItem& task : db().tasks().getTasks()) {
            if (task.id == id) {
                return task;
            }
        }
        return std::nullopt;
    }
    QList<qint64> pendingIds() const
    {
        QList<qint64> ids;
        for (const ScheduledNotification& n : notifier->pending()) {
            ids.append(n.id);
        }
        return ids;
    }

    // A member and not a line in SetUp, so the zone is in place before SetUp works out the clock's
    // moment.
    LocalTimeZone zone{"Europe/Istanbul"};
    const QDate today{2025, 3, 12};
    std::unique_ptr<FakeClock> clock;
    RecordingNotifier* notifier = nullptr;
};

TEST_F(AgendaOperationsTest, TheBoardReadsTasksDocumentsWithAnExpiryAndRequests)
{
    db().tasks().insertTask(newTask(QStringLiteral("Maaş öde"), at(today)));
    DocumentRecord expiring(QStringLiteral("Sağlık raporu"), QStringLiteral("/yok/a.pdf"),
                            QStringLiteral("Sağlık Raporu"), QStringLiteral("a.pdf"),
                            QStringLiteral("uzun sayfa metni"), 1, std::nullopt,
                            at(today.addDays(3)));
    db().documents().insertDocument(expiring);
    db().documents().insertDocument(
        DocumentRecord(QStringLiteral("Sözleşme"), QStringLiteral("/yok/b.pdf"),
                       QStringLiteral("Sözleşme"), QStringLiteral("b.pdf"), QString(), 1));
    // It has an expiry, so only being in the trash can keep it off the board.
    const qint64 trashed =
        *db().documents()
             .insertDocument(DocumentRecord(QStringLiteral("Eski"), QStringLiteral("/yok/c.pdf"),
                                            QStringLiteral("SGK"), QStringLiteral("c.pdf"),
                                            QString(), 1, std::nullopt, at(today)))
             .id;
    db().documents().moveToTrash(trashed);
    ServisTalebi talep(person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri")));
    talep.planlanmaTs = at(today.addDays(1), QTime(9, 0));
    db().service().insertServisTalebi(talep);

    const AgendaBoard board = valueOf(AgendaOperations::board());
    EXPECT_EQ(board.tasks().size(), 1);
    ASSERT_EQ(board.documents().size(), 1);
    EXPECT_EQ(board.documents().first().title, QStringLiteral("Sağlık raporu"));
    EXPECT_EQ(board.requests().size(), 1);
    // One task, one document and one request. The contract without an expiry and the trashed
    // document add no entry.
    EXPECT_EQ(board.entries().size(), 3);
}

// The board's documents, read here by the few columns their lines use, are those the whole rows
// give, here and on a client of the office: every document outside the trash with an expiry,
// with or without a person or a title, in the archive's order (the newer id first at one
// moment), whose entries fall in place by their expiry.
TEST_F(AgendaOperationsTest, TheBoardsDocumentsAreThoseOfTheWholeRowsHereAndOnAClient)
{
    struct Case {
        const char* title;
        bool withPerson;
        // Counted from the fixture's day: negative has already expired, 0 expires today, empty
        // means no expiry.
        std::optional<int> expiryInDays;
        bool trashed = false;
        // Seconds after the clock's moment; documents of one moment come newer id first.
        int createdAfter = 0;
    };
    const qint64 worker = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    // Eight documents, of which six belong on the board: one has no expiry and one is in the
    // trash. An expiry already past, a missing person and an empty title are no reason to leave a
    // document out.
    const Case cases[] = {
        {"Geçmiş muayene", true, -10, false, 5}, {"Bugün dolan", false, 0, false, 4},
        {"Kişisiz eğitim", false, 3, false, 3},  {"Süresiz sözleşme", true, std::nullopt, false, 2},
        {"Çöpteki rapor", true, 1, true, 1},     {"Aynı anda bir", true, 3, false, 0},
        {"Aynı anda iki", true, 3, false, 0},    {"", true, 400, false, 0},
    };
    constexpr qint64 kDay = 24LL * 60 * 60 * 1000;
    const qint64 now = Clock::nowMs();
    for (const Case& c : cases) {
        DocumentRecord document(
            QString::fromUtf8(c.title), QStringLiteral("/arsiv/%1.pdf").arg(c.createdAfter),
            QStringLiteral("İSG Eğitimi"), QStringLiteral("kaynak.pdf"),
            QStringLiteral("uzun sayfa metni"), 2, now - kDay,
            c.expiryInDays ? std::optional<qint64>(at(today.addDays(*c.expiryInDays)))
                           : std::nullopt,
            c.withPerson ? std::optional<qint64>(worker) : std::nullopt);
        // Set by hand, because the clock stands still and would give all of them one moment. A
        // createdAfter of 5 means 5000 ms later; the last three share a moment, so only their ids
        // can order them.
        document.createdAt = now + c.createdAfter * 1000;
        const qint64 id = *db().documents().insertDocument(document).id;
        if (c.trashed) {
            db().documents().moveToTrash(id);
        }
    }
    // The expected list comes from the whole rows in the order the archive returns them, and
    // nothing is sorted here, so the comparison below checks the order too. Only the expiry is
    // tested, since the query itself has to leave out the trash.
    QList<DueDocument> fromWholeRows;
    for (const DocumentRecord& document : db().documents().getAllDocuments()) {
        if (document.expiryDate) {
            fromWholeRows.append(DueDocument::of(document));
        }
    }
    // Goes through the entries and not the documents, to see the order by expiry. Asking for the
    // document of each entry works because this test stores no tasks or requests.
    const auto titles = [](const AgendaBoard& board) {
        QStringList all;
        for (const AgendaBoard::Entry& entry : board.entries()) {
            all.append(board.documentOf(entry).title);
        }
        return all;
    };

    const AgendaBoard here = valueOf(AgendaOperations::board());
    EXPECT_EQ(here.documents(), fromWholeRows);
    // By expiry: -10, 0, 3, 3, 3 and 400 days. The three that expire together keep the archive's
    // order: "Kişisiz eğitim" was created 3 seconds later and comes first, then "iki" before "bir"
    // because its id is newer.
    EXPECT_EQ(titles(here), (QStringList{"Geçmiş muayene", "Bugün dolan", "Kişisiz eğitim",
                                         "Aynı anda iki", "Aynı anda bir", ""}));

    becomeClient(QStringLiteral("patron"));
    // Without this check the second half could read the local database again and prove nothing
    // about a client.
    ASSERT_TRUE(DataRepository::instance()->isRemote());
    const AgendaBoard client = valueOf(AgendaOperations::board());
    EXPECT_EQ(client.documents(), fromWholeRows);
    EXPECT_EQ(titles(client), titles(here));
}

TEST_F(AgendaOperationsTest, WithoutADataAccessTheBoardFails)
{
    // With no repository installed the operation must come back with a message and not reach for
    // the missing object.
    DataRepository::setInstance(nullptr);
    EXPECT_FALSE(failureOf(AgendaOperations::board()).isEmpty());
}

// An all-day task would ring at 09:00 and the clock shows 10:00, so that moment is past. Saving
// still succeeds; only the reminder is left out.
TEST_F(AgendaOperationsTest, AnAllDayTaskForTodaySavedAfterNineIsStoredWithoutAReminder)
{
    const TaskItem saved =
        valueOf(AgendaOperations::saveTask(newTask(QStringLiteral("Maaş öde"), at(today))));
    ASSERT_TRUE(saved.id.has_value());
    EXPECT_EQ(stored(*saved.id)->title, QStringLiteral("Maaş öde"));
    EXPECT_TRUE(notifier->pending().isEmpty());
}

struct ReminderCase {
    const char* name;
    // Days from the fixture's day; negative lies in the past.
    int dayOffset;
    bool allDay;
    QTime time;
    // When it rings; an invalid time when nothing rings.
    QTime rings;
};

class AgendaReminderTest : public AgendaOperationsTest,
                           public ::testing::WithParamInterface<ReminderCase> {};

TEST_P(AgendaReminderTest, TheReminderRingsAtNineForAWholeDayElseAtItsTime)
{
    const ReminderCase& c = GetParam();
    const QDate day = today.addDays(c.dayOffset);
    const TaskItem saved = valueOf(AgendaOperations::saveTask(
        newTask(QStringLiteral("Malzeme siparişi"), at(day, c.time), c.allDay)));
    // Returns here, because the checks below read the first pending reminder and there is none.
    if (!c.rings.isValid()) {
        EXPECT_TRUE(notifier->pending().isEmpty());
        return;
    }
    ASSERT_EQ(notifier->pending().size(), 1);
    const ScheduledNotification reminder = notifier->pending().first();
    // A reminder's id is the task's id plus 500000, so task 7 has reminder 500007. Cancelling and
    // arming again rely on this fixed relation.
    EXPECT_EQ(reminder.id, *saved.id + 500000);
    EXPECT_EQ(reminder.channel, NotificationService::kAgendaChannel);
    EXPECT_EQ(reminder.title, QStringLiteral("Hatırlatma"));
    EXPECT_EQ(reminder.body, QStringLiteral("Malzeme siparişi"));
    EXPECT_EQ(reminder.at.toMSecsSinceEpoch(), at(day, c.rings));
}

// The clock at 10:00 decides the two cases for today: 14:30 is ahead and rings at its own time,
// 9:30 is past and gives no reminder. The all-day cases ring at 9:00 tomorrow or, for yesterday,
// not at all.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgendaReminderTest,
    ::testing::Values(ReminderCase{"AllDayTomorrow", 1, true, QTime(0, 0), QTime(9, 0)},
                      ReminderCase{"LaterToday", 0, false, QTime(14, 30), QTime(14, 30)},
                      ReminderCase{"EarlierToday", 0, false, QTime(9, 30), QTime()},
                      ReminderCase{"AllDayYesterday", -1, true, QTime(0, 0), QTime()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgendaOperationsTest, DoneCancelsTheReminderAndReopeningArmsItAgain)
{
    const TaskItem saved = valueOf(AgendaOperations::saveTask(
        newTask(QStringLiteral("Teklif hazırla"), at(today.addDays(2)))));
    ASSERT_EQ(pendingIds(), QList<qint64>{*saved.id + 500000});

    // Moves the clock to 10:01, so the moment of completion differs from the moment the task was
    // saved and a doneAt taken from the wrong one would show.
    clock->advance(60000);
    const TaskItem done = valueOf(AgendaOperations::setDone(saved, true));
    EXPECT_TRUE(done.done);
    EXPECT_EQ(done.doneAt, clock->now());
    EXPECT_EQ(stored(*saved.id)->doneAt, clock->now());
    EXPECT_TRUE(notifier->pending().isEmpty());

    // Starts from the task returned by the first call, which carries the completion. Reopening
    // must clear both done and doneAt, and as the due day is still two days ahead the same
    // reminder id is armed again.
    const TaskItem reopened = valueOf(AgendaOperations::setDone(done, false));
    EXPECT_FALSE(stored(*saved.id)->done);
    EXPECT_EQ(stored(*saved.id)->doneAt, std::nullopt);
    EXPECT_EQ(reopened.doneAt, std::nullopt);
    EXPECT_EQ(pendingIds(), QList<qint64>{*saved.id + 500000});
}

TEST_F(AgendaOperationsTest, TurningTheReminderOffOrEditingADoneTaskLeavesNothingPending)
{
    TaskItem saved = valueOf(AgendaOperations::saveTask(
        newTask(QStringLiteral("Teklif hazırla"), at(today.addDays(2)))));
    // Makes sure a reminder was there first; otherwise the empty list below would prove nothing.
    ASSERT_EQ(notifier->pending().size(), 1);
    saved.remind = false;
    valueOf(AgendaOperations::saveTask(saved));
    EXPECT_TRUE(notifier->pending().isEmpty());
    EXPECT_FALSE(stored(*saved.id)->remind);

    // The reminder is wanted again but the task is done, and being done wins.
    saved.remind = true;
    saved.done = true;
    saved.doneAt = clock->now();
    valueOf(AgendaOperations::saveTask(saved));
    EXPECT_TRUE(notifier->pending().isEmpty());
}

TEST_F(AgendaOperationsTest, DeletingCancelsTheReminderAndRemovesTheTask)
{
    const TaskItem saved = valueOf(AgendaOperations::saveTask(
        newTask(QStringLiteral("Teklif hazırla"), at(today.addDays(2)))));
    // A second task with its own reminder shows that deleting touches one task and one reminder
    // and not the whole list.
    const TaskItem other = valueOf(
        AgendaOperations::saveTask(newTask(QStringLiteral("Kasa sayımı"), at(today.addDays(3)))));
    valueOf(AgendaOperations::deleteTask(saved));
    EXPECT_EQ(stored(*saved.id), std::nullopt);
    EXPECT_TRUE(stored(*other.id).has_value());
    EXPECT_EQ(pendingIds(), QList<qint64>{*other.id + 500000});
}

TEST_F(AgendaOperationsTest, AFailedSchedulingIsReportedAfterTheTaskWasStored)
{
    // The service tries once more; both refusals reach the caller.
    notifier->failuresLeft = 2;
    const QString failure = failureOf(AgendaOperations::saveTask(
        newTask(QStringLiteral("Teklif hazırla"), at(today.addDays(2)))));
    // The message says that the task was saved and then gives the notifier's own reason after the
    // colon.
    EXPECT_EQ(failure,
              QStringLiteral("Görev kaydedildi ama hatırlatması kurulamadı: Bildirim kurulamadı."));
    // The row is written before the reminder is scheduled and is not taken back, so a failure from
    // saveTask does not mean that nothing was stored.
    EXPECT_EQ(db().tasks().getTasks().size(), 1);
}

TEST_F(AgendaOperationsTest, AClientStoresTasksOnTheOfficeAndKeepsTheRemindersHere)
{
    becomeClient(QStringLiteral("patron"));
    ASSERT_TRUE(DataRepository::instance()->isRemote());
    const TaskItem saved = valueOf(AgendaOperations::saveTask(
        newTask(QStringLiteral("Şantiye ziyareti"), at(today.addDays(1)))));
    ASSERT_TRUE(saved.id.has_value());
    // The office's database is this process's file.
    EXPECT_EQ(stored(*saved.id)->title, QStringLiteral("Şantiye ziyareti"));
    // The id comes from the office's database, yet the reminder waits in this machine's notifier
    // under the same offset.
    EXPECT_EQ(pendingIds(), QList<qint64>{*saved.id + 500000});

    const AgendaBoard board = valueOf(AgendaOperations::board());
    ASSERT_EQ(board.tasks().size(), 1);
    // Deletes the task as the board gave it to the client, so its id must have come through the
    // remote read for both the row and the reminder to be found.
    valueOf(AgendaOperations::deleteTask(board.tasks().first()));
    EXPECT_TRUE(db().tasks().getTasks().isEmpty());
    EXPECT_TRUE(notifier->pending().isEmpty());
}

}  // namespace
