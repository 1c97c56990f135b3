#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include "models/record_fields.h"

// Paper colour of a sticky note, stored by index in this order.
enum class StickyNoteColor { sari, pembe, mavi, yesil };
inline constexpr int kStickyNoteColorCount = 4;

// The pale paper and the stronger accent the board draws for a colour.
QColor stickyNotePaper(StickyNoteColor color);
QColor stickyNoteAccent(StickyNoteColor color);

// One note on the sticky-note board (table `sticky_notes`), with an optional reminder.
// Notes stay on the local machine.
class StickyNote {
public:
    StickyNote() = default;
    explicit StickyNote(QString text, StickyNoteColor color = StickyNoteColor::sari,
                        std::optional<qint64> reminderAt = std::nullopt);

    std::optional<qint64> id;
    QString text;
    StickyNoteColor color = StickyNoteColor::sari;
    std::optional<qint64> reminderAt;
    bool reminderAcknowledged = false;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<StickyNote>& fields();
    static StickyNote fromMap(const MapReader& map);
    RecordMap toMap() const;

    // The reminder time has passed and the user has not dismissed it yet.
    bool isDue() const;

    bool operator==(const StickyNote& other) const = default;
};
