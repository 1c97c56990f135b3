/*
 * Checks the list of workers with the number of days marked in the shown month, and what it says
 * when a read fails. Two reads feed it: people come from the AppState, day counts from the page's
 * own load(), and each has its own failure message and retry button. Failures are provoked by
 * dropping or renaming a table, and renaming it back brings the same rows into reach again. Tests
 * compare the joined name and subtitle of the cards, so order and text are checked together.
 */
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "screens/puantaj/month_bar.h"
#include "screens/puantaj/puantaj_fixture.h"
#include "screens/puantaj/puantaj_screen.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "widgets/record_table_model.h"
#include "widgets/snack_bar.h"

namespace {

class PuantajScreenTest : public PuantajFixture {
protected:
    // Rows must be stored before this call. The people are loaded first, then the page is pushed
    // and its load() awaited, so the counts have been read, or have failed, by the time it
    // returns.
    void open()
    {
        loadState();
        screen = new PuantajScreen(*state);
        push(screen);
        QCoro::waitFor(screen->load());
    }

    // Name and subtitle of each card, in order.
    QStringList cards() const
    {
        QStringList shown;
        for (int row = 0; row < screen->model()->rowCount(); ++row) {
            const Employee* person = screen->model()->recordAt(screen->model()->index(row, 0));
            shown.append(person->fullName + QStringLiteral(" — ") + screen->subtitleOf(*person));
        }
        return shown;
    }

    QPointer<PuantajScreen> screen;
};

TEST_F(PuantajScreenTest, WorkersShowTheDaysMarkedInTheMonthAndOthersAreLeftOut)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    addPerson(QStringLiteral("Ayşe Kaya"));
    addPerson(QStringLiteral("Yapı Market"), QStringLiteral("musteri"));
    const QDate today = Clock::now().date();
    for (int day = 1; day <= 3; ++day) {
        mark(ali, today.year(), today.month(), day, AttendanceStatus::tamGun);
    }
    // Leave counts as a marked day too: 3 full days and 2 on leave make the 5 expected below.
    mark(ali, today.year(), today.month(), 4, AttendanceStatus::izinli);
    mark(ali, today.year(), today.month(), 5, AttendanceStatus::izinli);
    // Another month does not count here.
    const QDate previous = today.addMonths(-1);
    mark(ali, previous.year(), previous.month(), 9, AttendanceStatus::tamGun);
    open();
    keepPicture("puantaj_list.png");

    EXPECT_EQ(cards(), (QStringList{QStringLiteral("Ali Veli — 5 gün işlendi"),
                                    QStringLiteral("Ayşe Kaya — Henüz işlenmedi")}));
    EXPECT_TRUE(findIn<QListView>(screen, "workerList")->isVisible());

    QTest::mouseClick(findIn<QToolButton>(screen, "previousMonth"), Qt::LeftButton);
    // The click only changes the month; waiting for a load() here makes sure that month's counts
    // are in before the cards are compared.
    QCoro::waitFor(screen->load());
    EXPECT_EQ(cards().first(), QStringLiteral("Ali Veli — 1 gün işlendi"));
}

TEST_F(PuantajScreenTest, WithoutWorkersOnlyTheHintShows)
{
    // A customer is stored so that the list is empty because of the role filter, not because the
    // table is empty.
    addPerson(QStringLiteral("Yapı Market"), QStringLiteral("musteri"));
    open();
    EXPECT_TRUE(findIn<QLabel>(screen, "noWorkersHint")->isVisible());
    EXPECT_FALSE(findIn<QListView>(screen, "workerList")->isVisible());
    EXPECT_EQ(findIn<QLabel>(screen, "noWorkersHint")->text(),
              QStringLiteral("Puantaj için önce \"Kişiler\" sekmesinden çalışan ekle."));
}

// Persons that could not be read are not "no workers": the hint says why, not to add one.
TEST_F(PuantajScreenTest, WorkersThatCannotBeReadAreNotShownAsNone)
{
    DatabaseHelper::instance().database().execute(QStringLiteral("DROP TABLE employees"));
    open();
    // A failed load does not throw out of open(); it is kept in error(), which the hint text is
    // built from.
    ASSERT_TRUE(state->error().has_value());
    auto* hint = findIn<QLabel>(screen, "noWorkersHint");
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->text(),
              QStringLiteral("Çalışanlar okunamadı: ") + friendlyError(*state->error()));
    // The wording is meant for the user, so no exception type name may leak into it.
    EXPECT_FALSE(hint->text().contains(QStringLiteral("Exception")));
}

// Under that hint, "Tekrar Dene" reads the persons again: once they can be read, the workers
// show and the summary opens.
TEST_F(PuantajScreenTest, WorkersThatCannotBeReadCanBeReadAgain)
{
    addPerson(QStringLiteral("Ali Veli"));
    // The worker is stored but, as at start-up, not yet read.
    state = std::make_unique<AppState>();
    // Renaming rather than dropping keeps the stored worker, so the retry below has something to
    // find.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    open();
    ASSERT_TRUE(state->error().has_value());
    EXPECT_FALSE(screen->summaryButton()->isEnabled());
    auto* retry = findIn<QPushButton>(screen, "noWorkersRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    EXPECT_TRUE(retry->isVisible());

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    QTest::mouseClick(retry, Qt::LeftButton);
    // The click starts the read without waiting for it, so the test spins the event loop until the
    // state has finished loading.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state->isLoading(); }, 3000));
    EXPECT_FALSE(state->error().has_value());
    EXPECT_TRUE(findIn<QListView>(screen, "workerList")->isVisible());
    EXPECT_EQ(cards(), QStringList{QStringLiteral("Ali Veli — Henüz işlenmedi")});
    EXPECT_TRUE(screen->summaryButton()->isEnabled());

    // A worker list that was read has no such button, even empty.
    EXPECT_FALSE(retry->isVisible());
}

// The reason of counts that could not be read stays with "Tekrar Dene", which reads them again;
// once they are read the reason goes.
TEST_F(PuantajScreenTest, CountsThatCannotBeReadCanBeReadAgain)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    const QDate today = Clock::now().date();
    for (int day = 1; day <= 2; ++day) {
        mark(ali, today.year(), today.month(), day, AttendanceStatus::tamGun);
    }
    // Only the attendance table goes missing: the worker still gets a card, and just its count is
    // unreadable.
    db().database().execute(QStringLiteral("ALTER TABLE attendance RENAME TO gone"));
    open();
    EXPECT_EQ(cards(), QStringList{QStringLiteral("Ali Veli — Okunamadı")});
    // The first pass retries while the table is still missing and must bring the same message in a
    // new bar; the second puts the table back first, so its retry succeeds.
    for (const bool readable : {false, true}) {
        SCOPED_TRACE(readable);
        // A guarded pointer, because the bar may be deleted while the retry runs; it then reads as
        // null instead of dangling.
        const QPointer<SnackBar> bar = SnackBar::current(stack);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->text(),
                  QStringLiteral("Puantaj okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
        ASSERT_NE(bar->actionButton(), nullptr);
        EXPECT_EQ(bar->actionButton()->text(), QStringLiteral("Tekrar Dene"));
        if (readable) {
            db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO attendance"));
        }
        QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
        // Either outcome ends the wait: changed cards mean the read worked, a different bar means
        // it failed again. Waiting for the cards alone would time out on the first pass, where
        // they stay unreadable.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return cards() != QStringList{QStringLiteral("Ali Veli — Okunamadı")} ||
                       (SnackBar::current(stack) && SnackBar::current(stack) != bar);
            },
            3000));
    }
    EXPECT_EQ(cards(), QStringList{QStringLiteral("Ali Veli — 2 gün işlendi")});
    // The successful read also takes the old reason away, not just the unreadable subtitle.
    EXPECT_EQ(snack(), QString());
}

TEST_F(PuantajScreenTest, GoingBackFromJanuaryShowsDecemberOfTheYearBefore)
{
    // Starting from the 20th shows that the bar keeps the first day of its month: one step back
    // gives 1 December 2025, not 20 December.
    MonthBar bar(QDate(2026, 1, 20), false);
    bar.step(-1);
    EXPECT_EQ(bar.month(), QDate(2025, 12, 1));
    EXPECT_EQ(MonthBar::title(bar.month()), QStringLiteral("Aralık 2025"));
}
// Counts that cannot be read are not shown as none marked, nor as another month's: the cards
// say so, the reason shows, and the next read that works puts the counts back.
TEST_F(PuantajScreenTest, CountsThatCannotBeReadAreNotShownAsNone)
{
    const Employee ali = addPerson(QStringLiteral("Ali Veli"));
    const QDate today = Clock::now().date();
    for (int day = 1; day <= 5; ++day) {
        mark(ali, today.year(), today.month(), day, AttendanceStatus::tamGun);
    }
    open();
    ASSERT_EQ(cards(), QStringList{QStringLiteral("Ali Veli — 5 gün işlendi")});
    db().database().execute(QStringLiteral("ALTER TABLE attendance RENAME TO gone"));
    // One step back and one forward, both with the table missing. The previous month has no marks,
    // so it could wrongly pass for empty; the return to the current month could wrongly show the 5
    // read earlier.
    for (const int step : {-1, 1}) {
        SCOPED_TRACE(step);
        screen->monthBar()->step(step);
        QCoro::waitFor(screen->load());
        EXPECT_EQ(cards(), QStringList{QStringLiteral("Ali Veli — Okunamadı")});
        EXPECT_EQ(snack(),
                  QStringLiteral("Puantaj okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    }
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO attendance"));
    // No step is needed here: the bar is already back on the current month, so reading again
    // restores its 5 days.
    QCoro::waitFor(screen->load());
    EXPECT_EQ(cards(), QStringList{QStringLiteral("Ali Veli — 5 gün işlendi")});
}

}  // namespace
