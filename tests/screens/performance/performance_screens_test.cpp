/*
 * Checks the performance list with its side panel, the page of one person and the dialog that adds
 * a review, all against a real database. The fixture stores three workers and their reviews; a
 * test adds attendance, tasks or leaves and then opens a screen, which reads them while loading.
 * openList() and openPerson() return after that loading, so labels and rows can be compared at
 * once. Scores, colours and quarters are checked as shown on screen, and saved or deleted reviews
 * are also read back from the database. The fixture's clock decides the current quarter, and its
 * timers let the undo period pass without waiting.
 */
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "screens/leave/leave_fixture.h"
#include "screens/performance/performance_list_model.h"
#include "screens/performance/performance_list_screen.h"
#include "screens/performance/performance_quick_view.h"
#include "screens/performance/performance_screen.h"
#include "screens/performance/review_add_dialog.h"
#include "screens/shell/destination_pages.h"
#include "support/modal_driver.h"
#include "widgets/empty_state.h"
#include "widgets/snack_bar.h"

namespace {

// The three workers cover the cases the screens tell apart: Can has an older five and a latest
// two, Zeki a single three without a note, Ayşe no review.
class PerformanceScreensTest : public LeaveFixture {
protected:
    void SetUp() override
    {
        LeaveFixture::SetUp();
        can = worker(QStringLiteral("Can Usta"));
        review(can, 2024, 4, 5, QStringLiteral("Çok iyi"));
        review(can, 2025, 1, 2, QStringLiteral("Geç kaldı"));
        zeki = worker(QStringLiteral("Zeki Yıl"));
        review(zeki, 2025, 1, 3);
        ayse = worker(QStringLiteral("Ayşe Kaya"));
    }
    // Returns the id of the new review. The person must already be stored, since the id is
    // dereferenced here.
    qint64 review(const Employee& who, int year, int quarter, int score, const QString& note = {})
    {
        return db().persons().insertPerformanceReview(
            PerformanceReview(*who.id, year, quarter, score, note));
    }
    // Loads the state first, then lets DestinationPages build the screen from the id "performans",
    // so the step from a sidebar entry to its screen is tested as well.
    PerformanceListScreen* openList()
    {
        QCoro::waitFor(state->load());
        const SidebarDestination destination{
            QStringLiteral("performans"), QStringLiteral("Performans"), {}, {}};
        auto* screen = qobject_cast<PerformanceListScreen*>(
            DestinationPages::buildScreen(destination, state.get()));
        EXPECT_NE(screen, nullptr);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // The page gets the person and no state, so no state is loaded beforehand. Whatever the header
    // should count has to be in the database before this call.
    PerformanceScreen* openPerson(const Employee& person)
    {
        auto* screen = new PerformanceScreen(person);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Reads the proxy, so the names come filtered and in the order shown.
    static QStringList names(const PerformanceListScreen* screen)
    {
        QStringList shown;
        for (const Employee& person : screen->proxy()->shown()) {
            shown.append(person.fullName);
        }
        return shown;
    }

    Employee can;
    Employee zeki;
    Employee ayse;
};

TEST_F(PerformanceScreensTest, TheListShowsTheLatestReviewsWithTheirStarsFiltersAndOrders)
{
    PerformanceListScreen* screen = openList();
    EXPECT_EQ(screen->title(), QStringLiteral("Performans"));
    const QAbstractItemModel* shown = screen->proxy();
    // No review first, then by score.
    EXPECT_EQ(rows(shown),
              (QStringList{"Ayşe Kaya | Değerlendirilmedi | —", "Can Usta | Ç1 2025 | ★★☆☆☆",
                           "Zeki Yıl | Ç1 2025 | ★★★☆☆"}));
    // Can's latest review decides the colour, not the five of Ç4 2024: a two is red, Zeki's three
    // is already purple.
    EXPECT_EQ(trailingColor(shown, 1), WorkerRows::kRed);
    EXPECT_EQ(trailingColor(shown, 2), WorkerRows::kPurple);

    findIn<QPushButton>(screen, "performanceFilter_degerlendirilmemis")->click();
    EXPECT_EQ(names(screen), QStringList{"Ayşe Kaya"});
    // Can's two counts as low. Zeki's three does not, and neither does Ayşe, who has no score at
    // all.
    findIn<QPushButton>(screen, "performanceFilter_dusuk")->click();
    EXPECT_EQ(names(screen), QStringList{"Can Usta"});
    // Back to everyone before sorting, as the low filter leaves one name and could prove no order.
    findIn<QPushButton>(screen, "performanceFilter_tumu")->click();
    screen->chooseSort(PerformanceListProxy::byName);
    EXPECT_EQ(names(screen), (QStringList{"Ayşe Kaya", "Can Usta", "Zeki Yıl"}));
    keepPicture("performance_list.png");

    // Nobody low: the empty view.
    DatabaseHelper::instance().persons().deleteEmployee(*can.id);
    // The worker was deleted straight in the database, so the list learns of it through this
    // reload. Can had the one low score, so the filter clicked next has nothing left to show.
    QCoro::waitFor(state->load());
    findIn<QPushButton>(screen, "performanceFilter_dusuk")->click();
    auto* empty = findIn<EmptyState>(screen, "performanceListEmpty");
    EXPECT_TRUE(empty->isVisible());
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Kişiler sekmesinden çalışan ekleyip performans takibi başlatabilirsin.")));
}

TEST_F(PerformanceScreensTest, At699PixelsATapOpensThePageAt700TheSidePanel)
{
    resize(699, 720);
    PerformanceListScreen* screen = openList();
    auto* list = findIn<QListView>(screen, "performanceList");
    // Row 1 is Can; row 0 belongs to Ayşe, who sorts first without a review.
    tapRow(list, 1);
    auto* page = qobject_cast<PerformanceScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->person().fullName, QStringLiteral("Can Usta"));
    // Brings the list back to the top of the stack, which the check at 700 pixels relies on.
    stack->closePage(page);

    // The same screen is resized, not built anew, so the choice between page and panel has to
    // follow the current width.
    resize(700, 720);
    tapRow(list, 1);
    EXPECT_EQ(stack->top(), screen);
    PerformanceQuickView* panel = findIn<PerformanceQuickView>(screen, "performanceQuickView");
    EXPECT_TRUE(panel->isVisible());
    // This pointer is read again after the next tap, so the panel has to refresh its labels in
    // place and not rebuild them.
    auto* stars = findIn<QLabel>(panel, "performanceQuickStars");
    EXPECT_EQ(stars->text(), QStringLiteral("★★☆☆☆"));
    EXPECT_EQ(stars->palette().color(QPalette::WindowText), WorkerRows::kRed);
    EXPECT_EQ(findIn<QLabel>(panel, "performanceQuickPeriod")->text(), QStringLiteral("Ç1 2025"));
    EXPECT_EQ(findIn<QLabel>(panel, "performanceQuickNote")->text(), QStringLiteral("Geç kaldı"));
    resize(1280, 720);
    keepPicture("performance_list_panel.png");

    tapRow(list, 2);
    EXPECT_EQ(stars->text(), QStringLiteral("★★★☆☆"));
    EXPECT_EQ(stars->palette().color(QPalette::WindowText), WorkerRows::kPurple);
    // Zeki's review has no note, so the label has to be hidden and must not keep showing Can's.
    EXPECT_FALSE(findIn<QLabel>(panel, "performanceQuickNote")->isVisible());
    tapRow(list, 0);
    EXPECT_TRUE(findIn<QLabel>(panel, "performanceQuickNone")->isVisible());
    EXPECT_EQ(findIn<QLabel>(panel, "performanceQuickNone")->text(),
              QStringLiteral("Henüz değerlendirilmedi"));
    findIn<QToolButton>(panel, "performanceQuickClose")->click();
    EXPECT_FALSE(panel->isVisible());
}

// The quarter of 14 May 2025 with 2 absent, 15 full and 3 half days, 3 of 8 tasks done (one at
// 23:30 on the last day, one at the next midnight left out) and a leave from March.
TEST_F(PerformanceScreensTest, TheHeaderShowsTheQuartersFigures)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    // One counter runs on through the three months, so the marks fall on 1 and 2 April, 3 to 17
    // May and 18 to 20 June, 20 days in total.
    int day = 1;
    const auto mark = [&](int month, AttendanceStatus status, int n) {
        for (int i = 0; i < n; ++i) {
            db.persons().setAttendance(
                AttendanceEntry(*can.id, AttendanceEntry::ymdOf(2025, month, day++), status));
        }
    };
    mark(4, AttendanceStatus::gelmedi, 2);
    mark(5, AttendanceStatus::tamGun, 15);
    mark(6, AttendanceStatus::yarimGun, 3);
    const auto addTask = [&](const QDateTime& due, bool done) {
        TaskItem task(QStringLiteral("İş"), due.toMSecsSinceEpoch());
        task.done = done;
        task.assignedTo = *can.id;
        db.tasks().insertTask(task);
    };
    // Seven tasks due from 2 to 8 April, the first two done. With the one due on 30 June at 23:30
    // that makes 3 of 8, or 37.5 %, shown as %38. If the one due on 1 July at 00:00 counted too, 4
    // of 9 would give %44.
    for (int i = 0; i < 7; ++i) {
        addTask(QDateTime(QDate(2025, 4, 2 + i), QTime(9, 0)), i < 2);
    }
    addTask(QDateTime(QDate(2025, 6, 30), QTime(23, 30)), true);
    addTask(QDateTime(QDate(2025, 7, 1), QTime(0, 0)), true);
    // 25 to 31 March are 7 days, 1 to 3 April another 3. The page shows 10, so a leave that
    // reaches into the quarter counts in full.
    leave(can, LeaveType::yillik, 20250325, 20250403);

    PerformanceScreen* page = openPerson(can);
    EXPECT_EQ(page->title(), QStringLiteral("Can Usta"));
    EXPECT_EQ(findIn<QLabel>(page, "performancePeriod")->text(), QStringLiteral("Ç2 2025"));
    EXPECT_EQ(findIn<QLabel>(page, "performanceStars")->text(), QStringLiteral("★★☆☆☆"));
    // Two absences in 20 marked days. The three half days add to the total but not to the
    // absences; counted as absent they would give %25.
    EXPECT_EQ(findIn<QLabel>(page, "performanceAbsence")->text(), QStringLiteral("%10"));
    EXPECT_EQ(findIn<QLabel>(page, "performanceTasks")->text(), QStringLiteral("%38"));
    EXPECT_EQ(findIn<QLabel>(page, "performanceLeaveDays")->text(), QStringLiteral("10 gün"));
    EXPECT_EQ(page->headerColor(), WorkerRows::kRed);
    // Newest quarter first. Ç2 2025 has no review yet, so the header takes its stars and its red
    // from the Ç1 card.
    EXPECT_EQ(cards(page->model()),
              (QStringList{"Ç1 2025 | ★★☆☆☆  ·  Geç kaldı", "Ç4 2024 | ★★★★★  ·  Çok iyi"}));
    keepPicture("performance_person.png");

    // Nothing recorded: no figures, no review, purple, the empty view.
    PerformanceScreen* empty = openPerson(ayse);
    EXPECT_EQ(findIn<QLabel>(empty, "performanceStars")->text(),
              QStringLiteral("Değerlendirilmedi"));
    // Without marked days or tasks there is nothing to divide by, so the page shows "Veri yok" and
    // not %0. Leave days are a sum and can be 0.
    EXPECT_EQ(findIn<QLabel>(empty, "performanceAbsence")->text(), QStringLiteral("Veri yok"));
    EXPECT_EQ(findIn<QLabel>(empty, "performanceTasks")->text(), QStringLiteral("Veri yok"));
    EXPECT_EQ(findIn<QLabel>(empty, "performanceLeaveDays")->text(), QStringLiteral("0 gün"));
    EXPECT_EQ(empty->headerColor(), WorkerRows::kPurple);
    EXPECT_TRUE(findIn<EmptyState>(empty, "performanceReviewsEmpty")->isVisible());
    keepPicture("performance_person_empty.png");
}

// 23 of 40 is 57.4999… % once divided as doubles; the page rounds the exact ratio.
TEST_F(PerformanceScreensTest, TheFiguresRoundTheExactShareHalvesUp)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    // Forty days from 1 April run to 10 May and stay inside Ç2. Absences and finished tasks both
    // get 23 of 40, exactly 57.5 %, so each figure tests the rounding.
    const QDate first(2025, 4, 1);
    for (int i = 0; i < 40; ++i) {
        const QDate day = first.addDays(i);
        db.persons().setAttendance(
            AttendanceEntry(*zeki.id, AttendanceEntry::ymdOf(day.year(), day.month(), day.day()),
                            i < 23 ? AttendanceStatus::gelmedi : AttendanceStatus::tamGun));
        TaskItem task(QStringLiteral("İş"), QDateTime(day, QTime(9, 0)).toMSecsSinceEpoch());
        task.done = i < 23;
        task.assignedTo = *zeki.id;
        db.tasks().insertTask(task);
    }
    PerformanceScreen* page = openPerson(zeki);
    EXPECT_EQ(findIn<QLabel>(page, "performancePeriod")->text(), QStringLiteral("Ç2 2025"));
    EXPECT_EQ(findIn<QLabel>(page, "performanceAbsence")->text(), QStringLiteral("%58"));
    EXPECT_EQ(findIn<QLabel>(page, "performanceTasks")->text(), QStringLiteral("%58"));
}

TEST_F(PerformanceScreensTest, ThePageOpenedInJanuaryCoversTheFirstQuarter)
{
    // The clock has to move before the page is opened, because the page takes its year and quarter
    // from it.
    clock->set(QDateTime(QDate(2026, 1, 3), QTime(8, 0)));
    PerformanceScreen* page = openPerson(ayse);
    EXPECT_EQ(page->year(), 2026);
    EXPECT_EQ(page->quarter(), 1);
    EXPECT_EQ(findIn<QLabel>(page, "performancePeriod")->text(), QStringLiteral("Ç1 2026"));
}

TEST_F(PerformanceScreensTest, ANewReviewLeftAtItsDefaultsIsThreeStarsOfTheCurrentQuarter)
{
    PerformanceScreen* page = openPerson(ayse);
    QStringList seen;
    // Set up before the button is clicked, as it answers the dialog which that click opens. An
    // ASSERT inside ends the lambda, not the test.
    ModalDriver answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<ReviewAddDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen << dialog->windowTitle()
             << dialog->findChild<QLabel*>(QStringLiteral("reviewYear"))->text()
             << QString::number(dialog->findChild<QPushButton*>(QStringLiteral("reviewQuarter_2"))
                                    ->isChecked());
        // The buttons carry the star signs as their text, so joining the five shows the preset
        // score.
        QString stars;
        for (int n = 1; n <= 5; ++n) {
            stars +=
                dialog->findChild<QPushButton*>(QStringLiteral("reviewStar_%1").arg(n))->text();
        }
        seen << stars;
        keepDialog(dialog, "performance_dialog.png");
        dialog->findChild<QPushButton*>(QStringLiteral("reviewSaveButton"))->click();
    });
    findIn<QPushButton>(page, "performanceAddButton")->click();
    // The new card need not be there when the click returns, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 1; }));
    // The "1" is the checked state of the quarter 2 button, not a quarter number.
    EXPECT_EQ(seen, (QStringList{"Yeni Değerlendirme", "2025", "1", "★★★☆☆"}));
    const QList<PerformanceReview> stored =
        DatabaseHelper::instance().persons().getPerformanceReviews(*ayse.id);
    // Has to stop the test on an empty list, because first() needs an element.
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().year, 2025);
    EXPECT_EQ(stored.first().quarter, 2);
    EXPECT_EQ(stored.first().score, 3);
    // A null and an empty QString compare equal, so either form of a missing note passes.
    EXPECT_EQ(stored.first().note, QString());
    EXPECT_EQ(findIn<QLabel>(page, "performanceStars")->text(), QStringLiteral("★★★☆☆"));
    EXPECT_EQ(page->headerColor(), WorkerRows::kPurple);
}

TEST_F(PerformanceScreensTest, TheArrowsChipsAndStarsChooseAnotherQuarterAndScore)
{
    PerformanceScreen* page = openPerson(ayse);
    // Two years back and one forward from 2025 end at 2024. Year, quarter and score then all
    // differ from the defaults, so a control without effect would show in the card.
    ModalDriver answer([&](QWidget* dialog) {
        dialog->findChild<QToolButton*>(QStringLiteral("reviewYearPrev"))->click();
        dialog->findChild<QToolButton*>(QStringLiteral("reviewYearPrev"))->click();
        dialog->findChild<QToolButton*>(QStringLiteral("reviewYearNext"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("reviewQuarter_4"))->click();
        dialog->findChild<QPushButton*>(QStringLiteral("reviewStar_2"))->click();
        // The blanks around the note have to be trimmed; the card checked below shows "Devamsız"
        // without them.
        dialog->findChild<QLineEdit*>(QStringLiteral("reviewNoteField"))
            ->setText(QStringLiteral(" Devamsız "));
        dialog->findChild<QPushButton*>(QStringLiteral("reviewSaveButton"))->click();
    });
    findIn<QPushButton>(page, "performanceAddButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 1; }));
    EXPECT_EQ(cards(page->model()), QStringList{"Ç4 2024 | ★★☆☆☆  ·  Devamsız"});
    EXPECT_EQ(page->headerColor(), WorkerRows::kRed);
}

// A swipe takes the review out at once; after the grace period it is gone from the file;
// "Geri Al" keeps it.
TEST_F(PerformanceScreensTest, DeletingAReviewWaitsForTheGraceAndGeriAlKeepsIt)
{
    // Undo has to go first: it leaves Zeki's single review in place for the second pass to delete.
    // The other way round the second page would have no row for first().
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "Geri Al" : "grace passed");
        PerformanceScreen* page = openPerson(zeki);
        const qint64 id = *page->model()->rows().first().id;
        page->swipeDelete(id);
        EXPECT_EQ(snack(), QStringLiteral("Değerlendirme silindi"));
        EXPECT_TRUE(UndoService::isPending(QStringLiteral("performance_") + QString::number(id)));
        EXPECT_EQ(page->model()->rowCount(), 0);
        EXPECT_EQ(findIn<QLabel>(page, "performanceStars")->text(),
                  QStringLiteral("Değerlendirilmedi"));
        // One millisecond short of the grace period, when undo must still work.
        timers->advance(UndoService::kGraceMs - 1);
        if (undo) {
            SnackBar::current(stack)->actionButton()->click();
            EXPECT_EQ(page->model()->rowCount(), 1);
        }
        // Past the deadline in both passes. After undo this shows that the deletion was really
        // cancelled; without undo it lets the deletion happen.
        timers->advance(UndoService::kGraceMs);
        EXPECT_EQ(DatabaseHelper::instance().persons().getPerformanceReviews(*zeki.id).size(),
                  undo ? 1 : 0);
        // Takes the page off the stack, so the next pass opens a new one that loads the reviews
        // again.
        stack->pop();
    }
}

}  // namespace
