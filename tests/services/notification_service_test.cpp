/*
 * Checks which notifications get scheduled, with what content and in which time zone, against a
 * clock set to 20 March 2026, 10:00 in Istanbul. The service owns a recording notifier, and the
 * tests read its pending list and call counters through a borrowed pointer. Expected values sit in
 * case tables; where a table reuses one service, each round first cancels its id so that rounds
 * stay independent. The zone test builds a service per case instead, and registers the channel
 * host before init, because init has to find it there.
 */
#include <gtest/gtest.h>

#include <QTimeZone>

#include <memory>

#include "app_entry.h"
#include "services/native_channel.h"
#include "services/notification_service.h"
#include "support/fake_clock.h"
#include "support/local_time_zone.h"
#include "support/recording_notifier.h"
#include "support/test_environment.h"

namespace {

const QTimeZone kIstanbul("Europe/Istanbul");

// Hour and minute default to midnight, so istanbul(2026, 6, 1) is the very start of that day.
QDateTime istanbul(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), kIstanbul);
}

// The host's time-zone channel, answering a fixed name or a failure.
class ZoneChannel : public OrvantaNativeChannel, public OrvantaChannelRegistry {
public:
    // Without a value, invoke fails, which imitates a host that cannot tell its zone.
    std::optional<QString> zone;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kTimezone); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap&) override
    {
        // A method name other than the expected one takes the failure path too, so a misspelt call
        // in the service would show up as the fallback zone.
        if (method != QStringLiteral("getLocalTimezone") || !zone) {
            return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotAvailable),
                                                QStringLiteral("yok"));
        }
        return OrvantaChannelReply::success(*zone);
    }
    OrvantaNativeChannel* channel(const QString& channelName) const override
    {
        // The object is the registry and its own sole channel. The lookup is const but must hand
        // out a mutable channel, hence the const_cast; it is valid because the test creates its
        // host as a non-const object.
        return channelName == name() ? const_cast<ZoneChannel*>(this) : nullptr;
    }
    QStringList channelNames() const override { return {name()}; }
};

}  // namespace

class NotificationServiceTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base environment is set up first and torn down last, so the clock and the service
        // live entirely inside it.
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(istanbul(2026, 3, 20, 10, 0));
        auto recording = std::make_unique<RecordingNotifier>();
        // The pointer has to be taken before the move, after which the service owns the notifier.
        notifier = recording.get();
        service = std::make_unique<NotificationService>(std::move(recording));
    }
    void TearDown() override
    {
        // The registry is global and refers to a host that is local to a test. A failed ASSERT
        // leaves that test before its own reset, so the pointer is cleared here as well.
        NativeChannel::setRegistry(nullptr);
        service.reset();
        clock.reset();
        TestEnvironment::TearDown();
    }

    // A member rather than a SetUp step, so it is in place before the clock and the service are
    // made.
    LocalTimeZone zone{"Europe/Istanbul"};
    std::unique_ptr<FakeClock> clock;
    // Borrowed from the service; it dangles as soon as the service is reset.
    RecordingNotifier* notifier = nullptr;
    std::unique_ptr<NotificationService> service;
};

// Kinds share one id space and are kept apart by offsets: document 42 stays 42, while task 42
// becomes 500000 + 42 = 500042. Project 7 and note 3 use 700000 and 900000 in the same way.
TEST_F(NotificationServiceTest, IdsFollowOneRulePerKind)
{
    struct Case {
        const char* kind;
        qint64 (*rule)(qint64);
        qint64 recordId;
        qint64 id;
    };
    const Case cases[] = {
        {"document expiry", &NotificationService::expiryId, 42, 42},
        {"task reminder", &NotificationService::taskReminderId, 42, 500042},
        {"project end", &NotificationService::projectEndId, 7, 700007},
        {"sticky note", &NotificationService::noteReminderId, 3, 900003},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rule(c.recordId), c.id) << c.kind;
    }
    // Asserted rather than expected, because the following lines index into the list.
    ASSERT_EQ(NotificationService::channels().size(), 2);
    EXPECT_EQ(NotificationService::channels()[0].id, QStringLiteral("agenda_channel"));
    EXPECT_EQ(NotificationService::channels()[0].name, QStringLiteral("Ajanda Hatırlatıcıları"));
    EXPECT_EQ(NotificationService::channels()[1].id, QStringLiteral("expiry_channel"));
    EXPECT_EQ(NotificationService::channels()[1].description,
              QStringLiteral("İSG belgelerinin süresi dolmadan önce uyarır"));
}

// The warning falls 15 days before expiry at the same time of day: 5 April 14:30 gives 21 March
// 14:30. The limit is inclusive: 4 April 10:00 gives exactly the clock's time and is kept, while
// 09:59 on that day gives a moment already past, so nothing is scheduled although the document is
// still valid.
TEST_F(NotificationServiceTest, ExpiryIsWarnedFifteenDaysAheadOrNotAtAll)
{
    struct Case {
        const char* name;
        QDateTime expiry;
        // No value means that nothing may be pending; dateText is then not looked at.
        std::optional<QDateTime> warning;
        QString dateText;
    };
    const Case cases[] = {
        {"in 16 days: tomorrow, same time of day", istanbul(2026, 4, 5, 14, 30),
         istanbul(2026, 3, 21, 14, 30), "05.04.2026"},
        {"exactly 15 days ahead", istanbul(2026, 4, 4, 10, 0), istanbul(2026, 3, 20, 10, 0),
         "04.04.2026"},
        {"a minute short of 15 days", istanbul(2026, 4, 4, 9, 59), std::nullopt, ""},
        {"in 14 days", istanbul(2026, 4, 3, 10, 0), std::nullopt, ""},
        {"already expired", istanbul(2026, 1, 1), std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // The cases share one service and one id, so a warning left by the case before would make
        // the cases that expect nothing fail.
        service->cancelFor(42);
        service->scheduleExpiry(QStringLiteral("İSG Eğitimi"), QStringLiteral("Ali Veli"), c.expiry,
                                42);
        const QList<ScheduledNotification> pending = notifier->pending();
        if (!c.warning) {
            EXPECT_TRUE(pending.isEmpty()) << c.name;
            continue;
        }
        ASSERT_EQ(pending.size(), 1) << c.name;
        EXPECT_EQ(pending[0].id, 42) << c.name;
        EXPECT_EQ(pending[0].channel, QStringLiteral("expiry_channel")) << c.name;
        EXPECT_EQ(pending[0].title, QStringLiteral("Belge süresi doluyor")) << c.name;
        EXPECT_EQ(pending[0].body, QStringLiteral("Ali Veli — İSG Eğitimi ") + c.dateText +
                                       QStringLiteral(" tarihinde doluyor."))
            << c.name;
        EXPECT_EQ(pending[0].at, *c.warning) << c.name;
    }
}

TEST_F(NotificationServiceTest, RemindersInThePastAreNeverScheduled)
{
    struct Case {
        const char* name;
        QDateTime time;
        bool scheduled;
    };
    const Case cases[] = {
        {"a minute ago", istanbul(2026, 3, 20, 9, 59), false},
        {"now", istanbul(2026, 3, 20, 10, 0), true},
        {"tomorrow 09:00", istanbul(2026, 3, 21, 9, 0), true},
    };
    for (const Case& c : cases) {
        service->cancel(500001);
        // A past time is dropped silently, so the caller needs no check of its own. A time equal
        // to the clock's still counts as due and is scheduled.
        EXPECT_NO_THROW(service->scheduleReminder(QStringLiteral("Teklifi gönder"), 500001,
                                                  QStringLiteral("Hatırlatma"), c.time))
            << c.name;
        const QList<ScheduledNotification> pending = notifier->pending();
        ASSERT_EQ(pending.size(), c.scheduled ? 1 : 0) << c.name;
        if (c.scheduled) {
            // The heading comes before the text here, the reverse of the argument order in
            // scheduleReminder, so mixing up the two would show.
            EXPECT_EQ(pending[0], (ScheduledNotification{500001, "agenda_channel", "Hatırlatma",
                                                         "Teklifi gönder", c.time}))
                << c.name;
        }
    }
}

TEST_F(NotificationServiceTest, AFailedSchedulingIsTriedOnceMore)
{
    const QDateTime time = istanbul(2026, 3, 21, 9, 0);
    // The next attempt fails and the one after it succeeds, which makes two calls and one pending
    // entry.
    notifier->failuresLeft = 1;
    service->scheduleReminder(QStringLiteral("Not"), 900001, QStringLiteral("Not Hatırlatması"),
                              time);
    EXPECT_EQ(notifier->scheduleCalls, 2);
    EXPECT_EQ(notifier->pending().size(), 1);

    // Both attempts fail, so the error reaches the caller. The counter runs on from 2 to 4; a
    // third attempt would have succeeded and made it 5.
    notifier->failuresLeft = 2;
    EXPECT_THROW(service->scheduleReminder(QStringLiteral("Not"), 900002,
                                           QStringLiteral("Not Hatırlatması"), time),
                 PlatformError);
    EXPECT_EQ(notifier->scheduleCalls, 4);
    EXPECT_EQ(notifier->pending().size(), 1);
}

TEST_F(NotificationServiceTest, CancellingFirstLeavesExactlyOnePendingPerId)
{
    service->scheduleExpiry(QStringLiteral("Sağlık Raporu"), QStringLiteral("Ayşe"),
                            istanbul(2026, 6, 1), 7);
    service->scheduleReminder(QStringLiteral("Proje"), 700007, QStringLiteral("Proje bitişi"),
                              istanbul(2026, 5, 1, 9, 0));
    // Moving a reminder means cancelling its id and scheduling it again; the entry for 1 May must
    // not survive beside the new one.
    service->cancel(700007);
    service->scheduleReminder(QStringLiteral("Proje"), 700007, QStringLiteral("Proje bitişi"),
                              istanbul(2026, 5, 2, 9, 0));
    ASSERT_EQ(notifier->pending().size(), 2);
    // The project reminder comes first although the document's warning was scheduled earlier and
    // has the lower id: 2 May lies before 17 May, which is 15 days ahead of 1 June.
    EXPECT_EQ(notifier->pending()[0].at, istanbul(2026, 5, 2, 9, 0));

    // A trashed document drops its warning; cancelling twice is no error.
    service->cancelFor(7);
    service->cancelFor(7);
    ASSERT_EQ(notifier->pending().size(), 1);
    EXPECT_EQ(notifier->pending()[0].id, 700007);
}

TEST_F(NotificationServiceTest, ZoneComesFromTheHostElseIstanbul)
{
    struct Case {
        const char* name;
        bool channel;
        std::optional<QString> answer;
        // The zone the service must end up with, whether it was answered by the host or is the
        // fallback.
        QByteArray zone;
    };
    const Case cases[] = {
        {"known zone", true, QStringLiteral("Europe/Berlin"), "Europe/Berlin"},
        {"unknown zone", true, QStringLiteral("Mars/Olympus"), "Europe/Istanbul"},
        {"channel fails", true, std::nullopt, "Europe/Istanbul"},
        {"no channel", false, std::nullopt, "Europe/Istanbul"},
    };
    for (const Case& c : cases) {
        ZoneChannel host;
        host.zone = c.answer;
        NativeChannel::setRegistry(c.channel ? &host : nullptr);
        auto recording = std::make_unique<RecordingNotifier>();
        RecordingNotifier& probe = *recording;
        NotificationService fresh(std::move(recording));

        fresh.init();
        // A second init must change nothing: the notifier is armed once in total.
        fresh.init();

        EXPECT_TRUE(fresh.isInitialised()) << c.name;
        EXPECT_EQ(probe.armCalls, 1) << c.name;
        EXPECT_EQ(fresh.zone().id(), c.zone) << c.name;
        // The moment stays; it is kept in the program's zone.
        fresh.scheduleReminder(QStringLiteral("x"), 500009, QStringLiteral("Hatırlatma"),
                               istanbul(2026, 3, 21, 9, 0));
        ASSERT_EQ(probe.pending().size(), 1) << c.name;
        // QDateTime equality compares moments and ignores zones, so the zone needs a check of its
        // own. With Berlin the stored time reads 07:00, yet equals 09:00 in Istanbul.
        EXPECT_EQ(probe.pending()[0].at.timeZone().id(), c.zone) << c.name;
        EXPECT_EQ(probe.pending()[0].at, istanbul(2026, 3, 21, 9, 0)) << c.name;
        // Cleared while the host still exists, since it is destroyed at the end of this round.
        NativeChannel::setRegistry(nullptr);
    }
}
