/*
 * Checks how sticky notes are saved together with their reminders, with a fixed clock and a
 * notifier that records instead of showing anything. Saving a draft cleans the text, combines date
 * and time into a reminder and schedules a notification if that moment is still ahead.
 * Acknowledging, moving and removing a note must keep the stored note and the pending notification
 * in step.
 */
#include <memory>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "services/notification_service.h"
#include "services/sticky_note_store.h"
#include "support/fake_clock.h"
#include "support/recording_notifier.h"
#include "support/test_environment.h"

namespace {
// The moment at which the fake clock stands; whether a reminder is past or ahead in these tests is
// measured from here.
const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));
}  // namespace

class StickyNoteStoreTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(kNow);
        auto recording = std::make_unique<RecordingNotifier>();
        // The plain pointer is taken before ownership moves to the service. It stays valid only
        // while that service is installed.
        notifier = recording.get();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::move(recording)));
    }
    void TearDown() override
    {
        // The service is taken down before the clock and the base environment, in the reverse
        // order of the set-up. The notifier pointer must not be used after this.
        NotificationService::setInstance(nullptr);
        clock.reset();
        TestEnvironment::TearDown();
    }

    // Date and time are separate and both optional, as a user can fill in one without the other.
    static StickyNoteDraft draft(const char* text, std::optional<QDate> date = {},
                                 std::optional<QTime> time = {})
    {
        return {QString::fromUtf8(text), StickyNoteColor::mavi, date, time};
    }

    std::unique_ptr<FakeClock> clock;
    RecordingNotifier* notifier = nullptr;
};

TEST_F(StickyNoteStoreTest, FutureReminderIsScheduledUnderTheNotesOwnNumber)
{
    // The spaces around the text and the 45 seconds are there to be dropped: the note stores the
    // bare text and the reminder falls on 9:30 sharp.
    const auto note = StickyNoteStore::save(
        std::nullopt, draft("  Vergi dairesini ara ", QDate(2025, 4, 2), QTime(9, 30, 45)));
    ASSERT_TRUE(note && note->id);
    EXPECT_EQ(note->text, QStringLiteral("Vergi dairesini ara"));
    EXPECT_EQ(note->createdAt, kNow.toMSecsSinceEpoch());
    EXPECT_EQ(StickyNoteStore::load(), QList<StickyNote>({*note}));

    const QList<ScheduledNotification> pending = notifier->pending();
    ASSERT_EQ(pending.size(), 1);
    // The notification number is derived from the note's id, so note 1 is scheduled as 900001. The
    // same note gives the same number each time, which lets a later change find it.
    EXPECT_EQ(pending[0].id, *note->id + 900000);
    EXPECT_EQ(pending[0].title, QStringLiteral("Not Hatırlatması"));
    EXPECT_EQ(pending[0].body, QStringLiteral("Vergi dairesini ara"));
    EXPECT_EQ(pending[0].at.toMSecsSinceEpoch(),
              QDateTime(QDate(2025, 4, 2), QTime(9, 30)).toMSecsSinceEpoch());
}

// The reminder lies a day before the fixed clock. It is stored and counts as due, but there is no
// future moment left to schedule.
TEST_F(StickyNoteStoreTest, PastReminderIsKeptDueAndNothingIsScheduled)
{
    const auto note =
        StickyNoteStore::save(std::nullopt, draft("Dün", QDate(2025, 3, 30), QTime(8, 0)));
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->reminderAt.has_value());
    EXPECT_TRUE(note->isDue());
    EXPECT_TRUE(notifier->pending().isEmpty());
}

TEST_F(StickyNoteStoreTest, HalfAReminderOrBlankTextStoresNoReminderOrNothing)
{
    // A draft with only spaces creates no note, and the empty result is the only sign of that.
    EXPECT_FALSE(StickyNoteStore::save(std::nullopt, draft("   ")).has_value());
    EXPECT_TRUE(StickyNoteStore::load().isEmpty());
    // A reminder needs both parts. With only one of them the note itself is still saved, just
    // without a reminder.
    const auto dateOnly = StickyNoteStore::save(std::nullopt, draft("a", QDate(2025, 4, 9)));
    const auto timeOnly = StickyNoteStore::save(std::nullopt, draft("b", {}, QTime(9, 0)));
    EXPECT_FALSE(dateOnly->reminderAt.has_value());
    EXPECT_FALSE(timeOnly->reminderAt.has_value());
    EXPECT_TRUE(notifier->pending().isEmpty());
}

TEST_F(StickyNoteStoreTest, MovingAnAcknowledgedReminderLaterRearmsIt)
{
    auto note = StickyNoteStore::save(std::nullopt, draft("x", QDate(2025, 3, 30), QTime(8, 0)));
    // The returned copy carries the acknowledgement; the saves below start from it and not from
    // the first note.
    const StickyNote seen = StickyNoteStore::acknowledge(*note);
    EXPECT_FALSE(seen.isDue());

    // Saving with an unchanged reminder must not undo the acknowledgement, or each edit of the
    // text would make the note due again.
    const auto kept = StickyNoteStore::save(seen, draft("x", QDate(2025, 3, 30), QTime(8, 0)));
    EXPECT_TRUE(kept->reminderAcknowledged);
    EXPECT_TRUE(notifier->pending().isEmpty());

    // A new time is a new reminder: the acknowledgement is lifted, and as 1 April lies ahead of
    // the clock a notification is scheduled. The id stays, so this is the same note and not a
    // second one.
    const auto moved = StickyNoteStore::save(seen, draft("x", QDate(2025, 4, 1), QTime(8, 0)));
    EXPECT_FALSE(moved->reminderAcknowledged);
    EXPECT_EQ(moved->id, seen.id);
    ASSERT_EQ(notifier->pending().size(), 1);

    // Removing the note has to cancel its notification too, otherwise it would still fire for a
    // note that is gone.
    StickyNoteStore::remove(*moved);
    EXPECT_TRUE(notifier->pending().isEmpty());
    EXPECT_TRUE(StickyNoteStore::load().isEmpty());
}
