/*
 * Runs NotificationService over a TimerNotifier whose surroundings are replaced: a fake timer
 * source tied to the fake clock, and a display that writes down what it was asked to show and
 * when. Tests schedule through the service, move time with advance, and compare the recorded list.
 * Pending notifications are kept in the preference store, so dropping the service and calling
 * start again plays a restart of the program.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include <memory>

#include "services/notification_service.h"
#include "services/timer_notifier.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

const QTimeZone kIstanbul("Europe/Istanbul");

QDateTime istanbul(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), kIstanbul);
}

// What the desktop was shown, with the clock at that moment.
struct Shown {
    qint64 id;
    QString title;
    QDateTime when;
    bool operator==(const Shown& other) const = default;
};

class RecordingDisplay : public NotificationDisplay {
public:
    explicit RecordingDisplay(QList<Shown>& shown) : m_shown(shown) {}
    // The time comes from the clock, not from the notification, so a late or early showing is
    // visible in the comparison.
    void show(const ScheduledNotification& notification) override
    {
        m_shown.append({notification.id, notification.title,
                        QDateTime::fromMSecsSinceEpoch(Clock::nowMs(), kIstanbul)});
    }

private:
    // Refers to the fixture's list, which outlives each service, so entries from before and after
    // a restart gather in one place.
    QList<Shown>& m_shown;
};

}  // namespace

class TimerNotifierTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(istanbul(2026, 3, 20, 10, 0));
        // The source has to be installed before start, because init may already arm timers. The
        // pointer is only borrowed.
        timers = &FakeTimerSource::install(clock.get());
        start();
    }
    void TearDown() override
    {
        // The service goes first, while the timer source and the clock it works with are still
        // there.
        service.reset();
        TimerSource::setInstance(nullptr);
        clock.reset();
        TestEnvironment::TearDown();
    }

    // A run of the program: a fresh service over the same preference store.
    void start()
    {
        // Without this the old service would still be alive while the new one is built, and two
        // notifiers would share one store.
        service.reset();
        service = std::make_unique<NotificationService>(
            std::make_unique<TimerNotifier>(std::make_unique<RecordingDisplay>(shown)));
        service->init();
    }

    std::unique_ptr<FakeClock> clock;
    FakeTimerSource* timers = nullptr;
    QList<Shown> shown;
    std::unique_ptr<NotificationService> service;
};

TEST_F(TimerNotifierTest, ShowsEachNotificationAtItsTimeAndForgetsIt)
{
    service->scheduleReminder(QStringLiteral("b"), 500002, QStringLiteral("İkinci"),
                              istanbul(2026, 3, 20, 12, 0));
    service->scheduleReminder(QStringLiteral("a"), 500001, QStringLiteral("Birinci"),
                              istanbul(2026, 3, 20, 11, 0));
    // Two notifications wait but one timer runs, for the earlier of them, although it was
    // scheduled second.
    EXPECT_EQ(timers->activeCount(), 1);

    // Stops one millisecond before 11:00. The next step ends just before 13:00 and crosses both
    // times.
    timers->advance(60LL * 60 * 1000 - 1);
    EXPECT_TRUE(shown.isEmpty());
    timers->advance(2LL * 60 * 60 * 1000);
    EXPECT_EQ(shown, (QList<Shown>{{500001, "Birinci", istanbul(2026, 3, 20, 11, 0)},
                                   {500002, "İkinci", istanbul(2026, 3, 20, 12, 0)}}));
    EXPECT_TRUE(service->notifier().pending().isEmpty());
    // The key itself is removed once nothing is pending, rather than left with an empty list.
    EXPECT_FALSE(preferences().contains(TimerNotifier::kKey));
    EXPECT_EQ(timers->activeCount(), 0);
}

TEST_F(TimerNotifierTest, PendingNotificationsAreArmedAgainAfterARestart)
{
    // An expiry warning a month ahead, further than one timer can wait.
    service->scheduleExpiry(QStringLiteral("Ehliyet"), QStringLiteral("Ali Veli"),
                            istanbul(2026, 5, 4, 8, 0), 42);
    service->scheduleReminder(QStringLiteral("Toplantı"), 500003, QStringLiteral("Hatırlatma"),
                              istanbul(2026, 3, 25, 9, 0));
    service->scheduleReminder(QStringLiteral("İptal"), 500004, QStringLiteral("Hatırlatma"),
                              istanbul(2026, 3, 26, 9, 0));
    service->cancel(500004);

    service.reset();  // the program ends
    EXPECT_EQ(timers->activeCount(), 0);
    // A day passes with no service alive; both remaining notifications are still in the future
    // when it starts again.
    timers->advance(24LL * 60 * 60 * 1000);
    start();
    ASSERT_EQ(service->notifier().pending().size(), 2);

    timers->advance(40LL * 24 * 60 * 60 * 1000);
    EXPECT_EQ(shown, (QList<Shown>{{500003, "Hatırlatma", istanbul(2026, 3, 25, 9, 0)},
                                   {42, "Belge süresi doluyor", istanbul(2026, 4, 19, 8, 0)}}));
}

TEST_F(TimerNotifierTest, AWarningThatFellDueWhileClosedIsShownAtStart)
{
    service->scheduleReminder(QStringLiteral("x"), 900001, QStringLiteral("Not Hatırlatması"),
                              istanbul(2026, 3, 20, 18, 0));
    service.reset();
    // Sets the clock past the due time while nothing is running, so the recorded time is that of
    // the start, not 18:00 two days earlier.
    clock->set(istanbul(2026, 3, 22, 8, 0));

    start();

    EXPECT_EQ(shown, (QList<Shown>{{900001, "Not Hatırlatması", istanbul(2026, 3, 22, 8, 0)}}));
    EXPECT_TRUE(service->notifier().pending().isEmpty());
}

TEST_F(TimerNotifierTest, AnUnreadableStoreHoldsNothingPending)
{
    // Text that is not JSON, an object where a list is expected, and an entry with an unknown time
    // zone. The last has a time long past, so it would be shown at once if it were accepted.
    const QString texts[] = {
        QStringLiteral("kırık"),
        QStringLiteral("{\"id\":1}"),
        QStringLiteral("[{\"id\":1,\"at\":1,\"zone\":\"Mars/Olympus\"}]"),
    };
    for (const QString& text : texts) {
        // Has to be written before start, since the store is read when the service starts.
        preferences().setString(TimerNotifier::kKey, text);
        start();
        EXPECT_TRUE(service->notifier().pending().isEmpty()) << qPrintable(text);
        EXPECT_TRUE(shown.isEmpty()) << qPrintable(text);
    }
}
