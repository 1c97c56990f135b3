/*
 * Gives sticky notes their colours, their record form and the test for a due reminder. The two
 * colour functions switch over the same enum, so a new colour needs a case in both. Whether a note
 * is due is worked out from its stored reminder fields and the clock at each call, so the answer
 * can change without the note changing.
 */
#include "models/sticky_note.h"

#include "utils/clock.h"

QColor stickyNotePaper(StickyNoteColor color)
{
    switch (color) {
    case StickyNoteColor::pembe:
        return QColor(0xF8, 0xBB, 0xD0);
    case StickyNoteColor::mavi:
        return QColor(0xBB, 0xDE, 0xFB);
    case StickyNoteColor::yesil:
        return QColor(0xC8, 0xE6, 0xC9);
    // Yellow leaves the switch for the final return, which also serves a value outside the enum,
    // so the function always gives a usable colour.
    case StickyNoteColor::sari:
        break;
    }
    return QColor(0xFF, 0xF5, 0x9D);
}

QColor stickyNoteAccent(StickyNoteColor color)
{
    switch (color) {
    case StickyNoteColor::pembe:
        return QColor(0xD8, 0x1B, 0x60);
    case StickyNoteColor::mavi:
        return QColor(0x15, 0x65, 0xC0);
    case StickyNoteColor::yesil:
        return QColor(0x2E, 0x7D, 0x32);
    case StickyNoteColor::sari:
        break;
    }
    return QColor(0xF9, 0xA8, 0x25);
}

// `reminderAcknowledged` stays false, so a note created with a reminder time already past is due
// at once.
StickyNote::StickyNote(QString text_, StickyNoteColor color_, std::optional<qint64> reminderAt_)
    : text(std::move(text_)), color(color_), reminderAt(reminderAt_), createdAt(Clock::nowMs())
{}

const RecordFields<StickyNote>& StickyNote::fields()
{
    using F = RecordFields<StickyNote>;
    // The colour is stored by index, so reordering the enum would recolour existing notes.
    static const F table(QStringLiteral("sticky_notes"),
                         {
                             F::id(),
                             F::text("text", &StickyNote::text),
                             F::enumeration<&StickyNote::color>("color", kStickyNoteColorCount),
                             F::optionalTimeStamp("reminderAt", &StickyNote::reminderAt),
                             F::truth("reminderAcknowledged", &StickyNote::reminderAcknowledged),
                             F::timeStamp("createdAt", &StickyNote::createdAt),
                         });
    return table;
}

StickyNote StickyNote::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap StickyNote::toMap() const
{
    return fields().write(*this);
}

bool StickyNote::isDue() const
{
    // The first test guards the dereference: a note without a reminder is never due. The
    // comparison is strict, so a reminder at 1000 is not yet due when the clock reads 1000, but is
    // at 1001.
    return reminderAt && !reminderAcknowledged && *reminderAt < Clock::nowMs();
}
