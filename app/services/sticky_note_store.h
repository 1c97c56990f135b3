#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <optional>

#include "models/sticky_note.h"

// What the note editor gives back.
struct StickyNoteDraft {
    QString text;
    StickyNoteColor color = StickyNoteColor::sari;
    std::optional<QDate> date;
    std::optional<QTime> time;
};

// The sticky notes of this machine with their reminders: a reminder ahead is scheduled under
// the note's id + 900000, any other is cancelled. Database errors pass on.
class StickyNoteStore {
public:
    static constexpr qint64 kNotificationOffset = 900000;
    static inline const QString kReminderTitle = QStringLiteral("Not Hatırlatması");

    static qint64 notificationId(const StickyNote& note);
    // Newest first.
    static QList<StickyNote> load();
    // Stores the draft as a new note or over `existing`; none when the text is blank. The
    // reminder needs both a date and a time; a past one is stored but not scheduled.
    static std::optional<StickyNote> save(const std::optional<StickyNote>& existing,
                                          const StickyNoteDraft& draft);
    static void remove(const StickyNote& note);
    // Marks a due reminder as seen.
    static StickyNote acknowledge(StickyNote note);
};
