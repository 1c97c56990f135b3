// An editor's day row driven as a user does: the button picks through the calendar seam, the
// button beside it clears or picks, and the value is the picked day's local midnight.
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <optional>

#include <gtest/gtest.h>

#include "support/fake_clock.h"
#include "support/ui_test_environment.h"
#include "widgets/day_row.h"

namespace {

class DayRowTest : public UiTestEnvironment {};

qint64 midnight(const QDate& day)
{
    return day.startOfDay().toMSecsSinceEpoch();
}

struct DayRowCase {
    const char* label;
    DayRow::Clear clear;
    // Whether the button beside the day shows while no day is set.
    bool besideWhileEmpty;
    // Whether a click on it while empty picks a day.
    bool besidePicksWhileEmpty;
};

}  // namespace

TEST_F(DayRowTest, APickedDayIsItsMidnightAndTheButtonBesideClearsOrPicks)
{
    const FakeClock clock(QDateTime(QDate(2026, 3, 20), QTime(9, 15)));
    const DayRowCase cases[] = {
        {"no button beside", DayRow::Clear::none, false, false},
        {"a cross once set", DayRow::Clear::crossWhenSet, false, false},
        {"a pen while empty, a cross once set", DayRow::Clear::penOrCross, true, true},
    };
    for (const DayRowCase& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        struct Asked {
            QDate shown, first, last;
        };
        QList<Asked> asked;
        std::optional<QDate> answer = QDate(2026, 4, 2);
        auto* row = new DayRow(
            &page, column,
            {.name = QStringLiteral("testDayRow"),
             .label = QStringLiteral("Tarih: "),
             .emptyText = QStringLiteral("Tarih seç (opsiyonel)"),
             .dayText = [](const QDate& day) { return day.toString(QStringLiteral("d.M.yyyy")); },
             .clear = c.clear,
             .first = QDate(2025, 1, 1),
             .last = QDate(2027, 1, 1)},
            [&](const QDate& shown, const QDate& first, const QDate& last) {
                asked.append({shown, first, last});
                return answer;
            });
        int picks = 0;
        int clears = 0;
        QObject::connect(row, &DayRow::picked, &page, [&picks] { ++picks; });
        QObject::connect(row, &DayRow::cleared, &page, [&clears] { ++clears; });
        page.show();
        auto* beside = page.findChild<QToolButton*>(QStringLiteral("testDayRowClear"));
        EXPECT_EQ(beside != nullptr, c.clear != DayRow::Clear::none);
        EXPECT_EQ(row->button()->text(), QStringLiteral("Tarih seç (opsiyonel)"));
        EXPECT_EQ(beside && beside->isVisible(), c.besideWhileEmpty);

        // Empty, the calendar opens on today; dismissed, nothing changes.
        answer.reset();
        QTest::mouseClick(row->button(), Qt::LeftButton);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked[0].shown, QDate(2026, 3, 20));
        EXPECT_EQ(asked[0].first, QDate(2025, 1, 1));
        EXPECT_EQ(asked[0].last, QDate(2027, 1, 1));
        EXPECT_FALSE(row->value().has_value());
        EXPECT_EQ(picks, 0);

        answer = QDate(2026, 4, 2);
        if (c.besidePicksWhileEmpty) {
            QTest::mouseClick(beside, Qt::LeftButton);
        } else {
            QTest::mouseClick(row->button(), Qt::LeftButton);
        }
        EXPECT_EQ(row->value(), midnight(QDate(2026, 4, 2)));
        EXPECT_EQ(row->button()->text(), QStringLiteral("Tarih: 2.4.2026"));
        EXPECT_EQ(picks, 1);
        EXPECT_EQ(beside && beside->isVisible(), c.clear != DayRow::Clear::none);

        // A stored moment keeps its time of day until a day is picked; the calendar opens on it.
        const qint64 stored = QDateTime(QDate(2026, 5, 7), QTime(14, 30)).toMSecsSinceEpoch();
        row->setValue(stored);
        EXPECT_EQ(row->button()->text(), QStringLiteral("Tarih: 7.5.2026"));
        answer.reset();
        QTest::mouseClick(row->button(), Qt::LeftButton);
        EXPECT_EQ(asked.last().shown, QDate(2026, 5, 7));
        EXPECT_EQ(row->value(), stored);

        // A range set later bounds the next pick.
        row->setRange(QDate(2026, 5, 1), QDate(2026, 6, 1));
        QTest::mouseClick(row->button(), Qt::LeftButton);
        EXPECT_EQ(asked.last().first, QDate(2026, 5, 1));
        EXPECT_EQ(asked.last().last, QDate(2026, 6, 1));

        if (beside) {
            QTest::mouseClick(beside, Qt::LeftButton);
            EXPECT_FALSE(row->value().has_value());
            EXPECT_EQ(row->button()->text(), QStringLiteral("Tarih seç (opsiyonel)"));
            EXPECT_EQ(clears, 1);
            EXPECT_EQ(beside->isVisible(), c.besideWhileEmpty);
        }
    }
}

// The trade editors' card: a filled card whose cross shows only once set, and an empty row that
// opens the calendar on the day its editor gives (a due day on the invoice's day).
TEST_F(DayRowTest, ACardRowOpensOnTheDayGivenWhileEmptyAndClearsWithItsCross)
{
    const FakeClock clock(QDateTime(QDate(2026, 3, 20), QTime(9, 15)));
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    QList<QDate> shownAt;
    auto* row = new DayRow(
        &page, column,
        {.name = QStringLiteral("dueCard"),
         .icon = QStringLiteral("event_busy"),
         .label = QStringLiteral("Vade: "),
         .emptyText = QStringLiteral("Ödeme vadesi seç (opsiyonel)"),
         .dayText = [](const QDate& day) { return day.toString(QStringLiteral("d.M.yyyy")); },
         .clear = DayRow::Clear::crossWhenSet,
         .clearTip = QStringLiteral("Temizle"),
         .first = QDate(2015, 1, 1),
         .last = QDate(2100, 1, 1),
         .card = true,
         .emptyShown = [] { return QDate(2026, 1, 5); }},
        [&](const QDate& shown, const QDate&, const QDate&) {
            shownAt.append(shown);
            return std::optional<QDate>(QDate(2026, 2, 1));
        });
    page.show();
    auto* cross = page.findChild<QToolButton*>(QStringLiteral("dueCardClear"));
    ASSERT_NE(cross, nullptr);
    // A card, not the text button of the other editors.
    EXPECT_FALSE(row->button()->property("variant").isValid());
    EXPECT_TRUE(row->button()->styleSheet().contains(QStringLiteral("border-radius: 12px")));
    EXPECT_EQ(cross->toolTip(), QStringLiteral("Temizle"));
    EXPECT_FALSE(cross->isVisible());

    QTest::mouseClick(row->button(), Qt::LeftButton);
    ASSERT_EQ(shownAt.size(), 1);
    EXPECT_EQ(shownAt[0], QDate(2026, 1, 5));
    EXPECT_EQ(row->button()->text(), QStringLiteral("Vade: 1.2.2026"));
    EXPECT_TRUE(cross->isVisible());
    // Once set, the calendar opens on the row's own day.
    QTest::mouseClick(row->button(), Qt::LeftButton);
    EXPECT_EQ(shownAt.last(), QDate(2026, 2, 1));

    QTest::mouseClick(cross, Qt::LeftButton);
    EXPECT_FALSE(row->value().has_value());
    EXPECT_EQ(row->button()->text(), QStringLiteral("Ödeme vadesi seç (opsiyonel)"));
    EXPECT_FALSE(cross->isVisible());
}

// The project dialogs' flat row: a flat button in the default look, not the text or card one,
// showing the day it holds.
TEST_F(DayRowTest, AFlatRowIsAFlatPlainButton)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* row = new DayRow(
        &page, column,
        {.name = QStringLiteral("flatDay"),
         .dayText = [](const QDate& day) { return day.toString(QStringLiteral("d.M.yyyy")); },
         .first = QDate(2015, 1, 1),
         .last = QDate(2100, 1, 1),
         .flat = true},
        [](const QDate&, const QDate&, const QDate&) { return std::optional<QDate>(); });
    row->setValue(QDateTime(QDate(2026, 3, 14), QTime(10, 0)).toMSecsSinceEpoch());
    EXPECT_TRUE(row->button()->isFlat());
    EXPECT_FALSE(row->button()->property("variant").isValid());
    EXPECT_FALSE(row->button()->icon().isNull());
    EXPECT_TRUE(row->button()->styleSheet().contains(QStringLiteral("padding: 8px 0")));
    EXPECT_EQ(row->button()->text(), QStringLiteral("14.3.2026"));
}

// The movement and maintenance dialogs' row: the text look with its icon at the size asked
// for, at its own width at the start of its column, not stretched across it.
TEST_F(DayRowTest, ATextRowIsTheTextLookAtTheStartOfItsColumn)
{
    struct Case {
        const char* name;
        std::optional<int> iconSize;
        int shownSize;
    };
    const Case cases[] = {{"default icon", std::nullopt, 24}, {"small icon", 18, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        DayRow::Spec spec{
            .name = QStringLiteral("textDay"),
            .dayText = [](const QDate& day) { return day.toString(QStringLiteral("d.M.yyyy")); },
            .first = QDate(2015, 1, 1),
            .last = QDate(2100, 1, 1),
            .text = true};
        if (c.iconSize) {
            spec.textIconSize = *c.iconSize;
        }
        auto* row = new DayRow(&page, column, spec, [](const QDate&, const QDate&, const QDate&) {
            return std::optional<QDate>(QDate(2026, 4, 2));
        });
        row->setValue(QDateTime(QDate(2026, 3, 14), QTime(10, 0)).toMSecsSinceEpoch());
        EXPECT_EQ(row->button()->property("variant").toString(), QStringLiteral("text"));
        EXPECT_FALSE(row->button()->isFlat());
        EXPECT_TRUE(row->button()->styleSheet().isEmpty());
        EXPECT_EQ(row->button()->icon().availableSizes().value(0), QSize(c.shownSize, c.shownSize));
        EXPECT_EQ(column->itemAt(0)->alignment(), Qt::AlignLeft);
        EXPECT_EQ(row->button()->text(), QStringLiteral("14.3.2026"));
        QTest::mouseClick(row->button(), Qt::LeftButton);
        EXPECT_EQ(row->value(), midnight(QDate(2026, 4, 2)));
        EXPECT_EQ(row->button()->text(), QStringLiteral("2.4.2026"));
    }
}

// The account dialog's due day: "Ekle" beside the empty day, the long date once picked and the
// small cross to clear it; the note and the cross never show together.
TEST_F(DayRowTest, AnEmptyNoteShowsOnlyWhileNoDayIsSet)
{
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* row = new DayRow(&page, column,
                           {.name = QStringLiteral("dueRow"),
                            .label = QStringLiteral("Vade: "),
                            .emptyText = QStringLiteral("Vade yok"),
                            .clear = DayRow::Clear::crossWhenSet,
                            .clearName = QStringLiteral("dueClear"),
                            .slim = true,
                            .emptyNote = QStringLiteral("Ekle"),
                            .emptyNoteName = QStringLiteral("dueAdd"),
                            .crossSize = 16},
                           [](const QDate&, const QDate&, const QDate&) {
                               return std::optional<QDate>(QDate(2026, 3, 5));
                           });
    page.show();
    auto* note = page.findChild<QLabel*>(QStringLiteral("dueAdd"));
    auto* cross = page.findChild<QToolButton*>(QStringLiteral("dueClear"));
    ASSERT_NE(note, nullptr);
    ASSERT_NE(cross, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Ekle"));
    EXPECT_EQ(row->button()->text(), QStringLiteral("Vade yok"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(cross->isVisible());

    QTest::mouseClick(row->button(), Qt::LeftButton);
    EXPECT_EQ(row->button()->text(), QStringLiteral("Vade: 5 Mart 2026"));
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(cross->isVisible());

    QTest::mouseClick(cross, Qt::LeftButton);
    EXPECT_FALSE(row->value().has_value());
    EXPECT_EQ(row->button()->text(), QStringLiteral("Vade yok"));
    EXPECT_TRUE(note->isVisible());
    EXPECT_FALSE(cross->isVisible());
}
