/*
 * Turns an editor draft into a stored note and keeps the scheduled notification in step with it. A
 * save writes the row first, because a new note's notification is numbered by the id that comes
 * back with the insert, and then schedules or cancels. Removal cancels first and deletes after.
 */
#include "services/sticky_note_store.h"

#include <QDateTime>

#include "db/database_helper.h"
#include "services/notification_service.h"
#include "utils/clock.h"

// A note with id 12 gets 900012.
qint64 StickyNoteStore::notificationId(const StickyNote& note)
{
    return note.id.value_or(0) + kNotificationOffset;
}

QList<StickyNote> StickyNoteStore::load()
{
    return DatabaseHelper::instance().tasks().getStickyNotes();
}

std::optional<StickyNote> StickyNoteStore::save(const std::optional<StickyNote>& existing,
                                                const StickyNoteDraft& draft)
{
    const QString text = draft.text.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    std::optional<QDateTime> reminder;
    if (draft.date && draft.time) {
        // Seconds are dropped: 14:30:45 becomes 14:30:00.
        reminder = QDateTime(*draft.date, QTime(draft.time->hour(), draft.time->minute()));
    }
    const bool ahead = reminder && reminder->toMSecsSinceEpoch() > Clock::nowMs();

    StickyNote note = existing.value_or(StickyNote());
    note.text = text;
    note.color = draft.color;
    note.reminderAt =
        reminder ? std::optional<qint64>(reminder->toMSecsSinceEpoch()) : std::nullopt;
    // A reminder still ahead counts as unseen again; otherwise an edit keeps the earlier mark and
    // a new note starts unseen.
    note.reminderAcknowledged = ahead ? false : (existing && existing->reminderAcknowledged);
    if (!existing) {
        note.createdAt = Clock::nowMs();
    }
    TaskQueries& queries = DatabaseHelper::instance().tasks();
    if (note.id) {
        queries.updateStickyNote(note);
    } else {
        note = queries.insertStickyNote(note);
    }
    if (ahead) {
        NotificationService::instance().scheduleReminder(note.text, notificationId(note),
                                                         kReminderTitle, *reminder);
    } else {
        // Also reached when an edit took the reminder away or moved it into the past, so the
        // earlier schedule does not outlive it.
        NotificationService::instance().cancel(notificationId(note));
    }
    return note;
}

void StickyNoteStore::remove(const StickyNote& note)
{
    if (!note.id) {
        return;
    }
    NotificationService::instance().cancel(notificationId(note));
    DatabaseHelper::instance().tasks().deleteStickyNote(*note.id);
}

StickyNote StickyNoteStore::acknowledge(StickyNote note)
{
    note.reminderAcknowledged = true;
    DatabaseHelper::instance().tasks().updateStickyNote(note);
    return note;
}
