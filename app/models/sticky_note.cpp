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

StickyNote::StickyNote(QString text_, StickyNoteColor color_, std::optional<qint64> reminderAt_)
    : text(std::move(text_)), color(color_), reminderAt(reminderAt_), createdAt(Clock::nowMs())
{}

StickyNote StickyNote::fromMap(const MapReader& map)
{
    StickyNote n;
    n.id = map.optInt("id");
    n.text = map.text("text");
    n.color = map.enumeration<StickyNoteColor>("color", kStickyNoteColorCount);
    n.reminderAt = map.optInt("reminderAt");
    n.reminderAcknowledged = map.truth("reminderAcknowledged");
    n.createdAt = map.integer("createdAt");
    return n;
}

RecordMap StickyNote::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("text"), text);
    m.putEnum(QStringLiteral("color"), color);
    m.putInt(QStringLiteral("reminderAt"), reminderAt);
    m.putBool(QStringLiteral("reminderAcknowledged"), reminderAcknowledged);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

bool StickyNote::isDue() const
{
    return reminderAt && !reminderAcknowledged && *reminderAt < Clock::nowMs();
}
