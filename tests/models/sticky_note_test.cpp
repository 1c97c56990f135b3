/*
 * Checks that a StickyNote takes its defaults, reads back from its own map and refuses a colour
 * index it does not know. FakeClock fixes the time that new notes and isDue() see; it is never
 * passed to the note, so it has to be constructed first.
 */
#include <gtest/gtest.h>

#include "models/sticky_note.h"
#include "support/fake_clock.h"
#include "utils/app_error.h"

TEST(StickyNote, NewNoteIsYellowAndMapRoundTrips)
{
    FakeClock clock(1700000000000);
    const StickyNote n(QStringLiteral("Çimento siparişi"));
    EXPECT_EQ(n.color, StickyNoteColor::sari);
    EXPECT_EQ(n.createdAt, 1700000000000);
    const RecordMap m = n.toMap();
    EXPECT_EQ(m.value(u"color").toLongLong(), 0);
    EXPECT_EQ(readRecord<StickyNote>(m), n);
}

TEST(StickyNote, ColourIndexesKeepTheirStoredOrder)
{
    // The position in this array is the stored index, so reordering the enumeration would recolour
    // saved notes: a stored 2 has to stay mavi.
    const StickyNoteColor expected[] = {StickyNoteColor::sari, StickyNoteColor::pembe,
                                        StickyNoteColor::mavi, StickyNoteColor::yesil};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(readRecord<StickyNote>(QVariantMap{{"color", i}}).color, expected[i]) << i;
    }
    EXPECT_EQ(stickyNotePaper(StickyNoteColor::mavi), QColor(0xBB, 0xDE, 0xFB));
    EXPECT_EQ(stickyNoteAccent(StickyNoteColor::sari), QColor(0xF9, 0xA8, 0x25));
}

TEST(StickyNote, ColourIndexOutOfRangeFailsTheRead)
{
    // Valid indexes run from 0 to 3, so 4 is the first past the end. The read throws and does not
    // fall back to a default colour.
    for (int index : {4, 9, -1}) {
        EXPECT_THROW(readRecord<StickyNote>(QVariantMap{{"text", "x"}, {"color", index}}),
                     RecordRangeError)
            << index;
    }
}

TEST(StickyNote, DueOnlyWhenAPastReminderIsNotAcknowledged)
{
    FakeClock clock(1700000000000);
    const qint64 now = clock.now();
    struct Case {
        const char* name;
        std::optional<qint64> reminderAt;
        bool acknowledged;
        bool due;
    };
    // The reminder has to lie strictly before the clock: now - 60000 is due, now itself is not.
    const Case cases[] = {
        {"one minute ago", now - 60000, false, true},
        {"one minute ago, dismissed", now - 60000, true, false},
        {"no reminder", std::nullopt, false, false},
        {"exactly now", now, false, false},
        {"in a minute", now + 60000, false, false},
    };
    for (const Case& c : cases) {
        StickyNote n(QStringLiteral("not"), StickyNoteColor::pembe, c.reminderAt);
        n.reminderAcknowledged = c.acknowledged;
        EXPECT_EQ(n.isDue(), c.due) << c.name;
    }
}
