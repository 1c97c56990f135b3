/*
 * Takes the leave list, its side panel, a worker's leave page and the add dialog from stored
 * records to the balances, cards and attendance days they lead to. Tests insert workers and leave,
 * load the state, open a screen and wait until it stops loading before they read it. Adding a
 * leave writes the record and its days; deleting one waits for the undo period on timers the tests
 * advance. Failures are forced by dropping or renaming tables and by triggers that abort an
 * insert. Two tests build on the plain fixture and cover three more areas with the same kind of
 * list.
 */
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "screens/leave/leave_add_dialog.h"
#include "screens/leave/leave_fixture.h"
#include "screens/leave/leave_list_model.h"
#include "screens/leave/leave_list_screen.h"
#include "screens/leave/leave_quick_view.h"
#include "screens/leave/leave_screen.h"
#include "screens/shell/destination_pages.h"
#include "support/modal_driver.h"
#include "support/reshown_dialog.h"
#include "utils/friendly_error.h"
#include "widgets/empty_state.h"
#include "widgets/snack_bar.h"
#include "widgets/worker_list_page.h"

namespace {

// Starts each test with one overdrawn worker, Can Usta, and his four leave records; the counts of
// 4 and 5 further down rest on them.
class LeaveScreensTest : public LeaveFixture {
protected:
    void SetUp() override
    {
        LeaveFixture::SetUp();
        // Four years of service: 14 days, of which 16 taken this year.
        can = worker(QStringLiteral("Can Usta"), QDate(2021, 2, 1));
        // Both ends count, weekends included: 3 to 12 March is 10 days and 7 to 12 April is 6,
        // together the 16 used.
        leave(can, LeaveType::yillik, 20250303, 20250312);
        leave(can, LeaveType::yillik, 20250407, 20250412);
        // These two must not change the balance: the first is of another kind, and the second
        // begins in 2024 although three of its days fall in 2025.
        leave(can, LeaveType::mazeret, 20250415, 20250415);
        leave(can, LeaveType::yillik, 20241230, 20250103);
    }

    // Builds the list by its destination id, the way the shell's pages are built, so that path is
    // tested too. The workers are loaded first because the list takes them from the state.
    LeaveListScreen* openList()
    {
        QCoro::waitFor(state->load());
        const SidebarDestination destination{
            QStringLiteral("izin"), QStringLiteral("İzinler"), {}, {}};
        auto* screen =
            qobject_cast<LeaveListScreen*>(DestinationPages::buildScreen(destination, state.get()));
        // EXPECT and not ASSERT, since ASSERT can only be used in functions that return nothing.
        EXPECT_NE(screen, nullptr);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // Opens a worker's page directly. It is handed the worker, so the state need not be loaded
    // first.
    LeaveScreen* openPerson(const Employee& person)
    {
        auto* screen = new LeaveScreen(person);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }
    // The attendance days of one month of 2025 as pairs of day and status.
    QList<std::pair<qint64, AttendanceStatus>> daysOf(const Employee& who, int month) const
    {
        QList<std::pair<qint64, AttendanceStatus>> days;
        for (const AttendanceEntry& entry :
             DatabaseHelper::instance().persons().getAttendanceForEmployeeMonth(*who.id, 2025,
                                                                                month)) {
            days.append({entry.ymd, entry.status});
        }
        // Sorts by day, since days written as 20250516 order like dates; the comparison then does
        // not hang on the order of the rows read.
        std::sort(days.begin(), days.end());
        return days;
    }

    Employee can;
};

TEST_F(LeaveScreensTest, TheListShowsEachWorkersBalanceFiltersAndSorts)
{
    // Ten full years of service give 20 days.
    worker(QStringLiteral("Ayşe Kaya"), QDate(2015, 1, 10));
    const Employee zeki = worker(QStringLiteral("Zeki Yeni"));
    // A medical report uses up no annual leave, so Zeki, who has no start date either, stays at 0
    // entitled and 0 used.
    leave(zeki, LeaveType::raporlu, 20250505, 20250506);
    // Exactly one year on the fixture's day, 14 May 2025: the first 14 days are due on the
    // anniversary itself.
    worker(QStringLiteral("Şule Ak"), QDate(2024, 5, 14));
    // A supplier, who must not appear among the workers however long ago he started.
    worker(QStringLiteral("Bora Ltd"), QDate(2010, 1, 1), QStringLiteral("tedarikci"));
    LeaveListScreen* screen = openList();
    EXPECT_EQ(screen->title(), QStringLiteral("İzinler"));

    const QAbstractItemModel* shown = screen->proxy();
    // Smallest remainder first: -2, 0, 14, 20.
    EXPECT_EQ(rows(shown), (QStringList{"Can Usta | Hakediş: 14 · Kullanılan: 16 | -2 gün",
                                        "Zeki Yeni | Hakediş: 0 · Kullanılan: 0 | 0 gün",
                                        "Şule Ak | Hakediş: 14 · Kullanılan: 0 | 14 gün",
                                        "Ayşe Kaya | Hakediş: 20 · Kullanılan: 0 | 20 gün"}));
    // Red is for a remainder below zero; zero itself is still teal.
    EXPECT_EQ(trailingColor(shown, 0), WorkerRows::kRed);
    EXPECT_EQ(trailingColor(shown, 1), WorkerRows::kTeal);

    struct FilterCase {
        const char* chip;
        QStringList names;
    };
    // The first chip keeps the remainders -2 and 0 and drops 14 and 20; the second keeps only what
    // is below zero. The chip for everyone comes last, so the sort below has all four workers.
    const FilterCase filters[] = {
        {"leaveFilter_azalan", {"Can Usta", "Zeki Yeni"}},
        {"leaveFilter_negatif", {"Can Usta"}},
        {"leaveFilter_tumu", {"Can Usta", "Zeki Yeni", "Şule Ak", "Ayşe Kaya"}},
    };
    for (const FilterCase& c : filters) {
        SCOPED_TRACE(c.chip);
        // The clicks go to one screen in turn, so each chip must replace the filter before it.
        findIn<QPushButton>(screen, c.chip)->click();
        QStringList names;
        for (const Employee& person : screen->proxy()->shown()) {
            names.append(person.fullName);
        }
        EXPECT_EQ(names, c.names);
    }
    // By the Turkish alphabet: "Ş" after "S", before "Z".
    screen->chooseSort(LeaveListProxy::byName);
    QStringList names;
    for (const Employee& person : screen->proxy()->shown()) {
        names.append(person.fullName);
    }
    EXPECT_EQ(names, (QStringList{"Ayşe Kaya", "Can Usta", "Şule Ak", "Zeki Yeni"}));
    keepPicture("leave_list.png");
}

TEST_F(LeaveScreensTest, NoWorkerOrNoneUnderTheFilterShowsTheEmptyView)
{
    worker(QStringLiteral("Ayşe Kaya"), QDate(2015, 1, 10));
    LeaveListScreen* screen = openList();
    auto* empty = findIn<EmptyState>(screen, "leaveListEmpty");
    EXPECT_FALSE(empty->isVisible());
    // The only overdrawn worker goes. Ayşe stays with 20 days left, so the list is empty because
    // of the filter and not for want of workers.
    DatabaseHelper::instance().persons().deleteEmployee(*can.id);
    QCoro::waitFor(state->load());
    findIn<QPushButton>(screen, "leaveFilter_negatif")->click();
    EXPECT_TRUE(empty->isVisible());
    QStringList texts;
    // The texts are gathered from the view's labels, so the check does not depend on which label
    // holds which sentence.
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Kayıt yok")));
    EXPECT_TRUE(texts.contains(
        QStringLiteral("Kişiler sekmesinden çalışan ekleyip izin takibi başlatabilirsin.")));
}

TEST_F(LeaveScreensTest, At699PixelsATapOpensThePageAt700TheSidePanel)
{
    resize(699, 720);
    LeaveListScreen* screen = openList();
    // Makes sure the screen itself has the width under test, not only the window around it.
    ASSERT_EQ(screen->width(), 699);
    auto* list = findIn<QListView>(screen, "leaveList");
    // Row 0 is Can Usta, who has the smallest remainder.
    tapRow(list, 0);
    auto* page = qobject_cast<LeaveScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(screen->selectedId());
    stack->closePage(page);

    // The same screen is made one pixel wider, so the choice between page and panel has to be made
    // at each tap and not once on opening.
    resize(700, 720);
    ASSERT_EQ(screen->width(), 700);
    tapRow(list, 0);
    EXPECT_EQ(stack->top(), screen);
    EXPECT_EQ(screen->selectedId(), can.id);
    LeaveQuickView* panel = screen->quickView();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(findIn<QLabel>(panel, "leaveQuickName")->text(), QStringLiteral("Can Usta"));
    auto* remaining = findIn<QLabel>(panel, "leaveQuickRemaining");
    EXPECT_EQ(remaining->text(), QStringLiteral("Kalan: -2 gün"));
    EXPECT_EQ(remaining->palette().color(QPalette::WindowText), WorkerRows::kRed);
    EXPECT_EQ(findIn<QLabel>(panel, "leaveQuickEntitled")->text(),
              QStringLiteral("Hakediş: 14 gün"));
    EXPECT_EQ(findIn<QLabel>(panel, "leaveQuickUsed")->text(),
              QStringLiteral("Kullanılan: 16 gün"));
    EXPECT_FALSE(findIn<QLabel>(panel, "leaveQuickNoBalance")->isVisible());
    EXPECT_EQ(findIn<QToolButton>(panel, "leaveQuickClose")->toolTip(), QStringLiteral("Kapat"));
    resize(1280, 720);
    keepPicture("leave_list_panel.png");

    // "Tam Detayları Aç" opens the page; closing it reads the balances again.
    findIn<QPushButton>(panel, "leaveQuickOpen")->click();
    page = qobject_cast<LeaveScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    // Takes away the 6 days of April behind the screen's back: 10 used of 14 leaves 4. The panel
    // can learn this only by reading again when the page closes.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("DELETE FROM leave_records WHERE startYmd = 20250407"));
    stack->closePage(page);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return remaining->text() == QStringLiteral("Kalan: 4 gün"); }));
    EXPECT_EQ(remaining->palette().color(QPalette::WindowText), WorkerRows::kTeal);
    findIn<QToolButton>(panel, "leaveQuickClose")->click();
    // Closing the panel drops the selection along with it.
    EXPECT_FALSE(screen->selectedId());
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(LeaveScreensTest, AWorkerAddedMeanwhileShowsNoBalanceUntilTheNextRead)
{
    LeaveListScreen* screen = openList();
    // Stored after the list has read its balances. Loading the state brings the new worker into
    // the list, but no figures for him.
    const Employee yeni = worker(QStringLiteral("Ali Yeni"), QDate(2020, 1, 1));
    QCoro::waitFor(state->load());
    ASSERT_EQ(screen->proxy()->rowCount(), 2);
    EXPECT_EQ(screen->model()->balanceOf(*yeni.id), std::nullopt);
    // At the fixture's width of 1280 a tap fills the side panel, which then has to say that there
    // is no balance instead of showing zeros.
    screen->tapWorker(yeni);
    EXPECT_TRUE(findIn<QLabel>(screen->quickView(), "leaveQuickNoBalance")->isVisible());
    EXPECT_EQ(LeaveListModel::subtitle(std::nullopt), QStringLiteral("Bakiye yok"));
}

TEST_F(LeaveScreensTest, AFailedReadShowsItsTextInsteadOfASpinner)
{
    // The table goes before the screen opens, so its very first read fails.
    DatabaseHelper::instance().database().execute(QStringLiteral("DROP TABLE leave_records"));
    LeaveListScreen* screen = openList();
    auto* error = findIn<EmptyState>(screen, "leaveListError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    QStringList texts;
    for (const QLabel* label : error->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("İzinler okunamadı")));
    // SQLite reports a missing table as SQLITE_ERROR, and the view must show the sentence made for
    // that code.
    EXPECT_TRUE(texts.contains(databaseErrorSentence(SQLITE_ERROR)));

    // A worker's page reads the records itself and has an error view of its own.
    LeaveScreen* page = openPerson(can);
    EXPECT_TRUE(findIn<EmptyState>(page, "leaveRecordsError")->isVisible());
}

// Workers that could not be read are no empty list: each area's list says why instead of
// inviting a worker that may be stored already.
TEST_F(LeaveFixture, WorkersThatCannotBeReadAreNotShownAsNone)
{
    db().database().execute(QStringLiteral("DROP TABLE employees"));
    QCoro::waitFor(state->load());
    ASSERT_TRUE(state->error().has_value());
    // The four areas share one page class, so a single loop can check them by their ids alone.
    for (const char* area : {"izin", "performans", "zimmet", "taseron"}) {
        SCOPED_TRACE(area);
        auto* screen = qobject_cast<WorkerListPage*>(DestinationPages::buildScreen(
            {QString::fromLatin1(area), QStringLiteral("Liste"), {}, {}}, state.get()));
        ASSERT_NE(screen, nullptr);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        // The views are named after their screen: leaveListScreen gives "leave", and so
        // leaveListEmpty and leaveListError. objectName() returns a copy, so remove() does not
        // rename the screen.
        const QString name = screen->objectName().remove(QStringLiteral("ListScreen"));
        EXPECT_FALSE(
            screen->findChild<EmptyState*>(name + QStringLiteral("ListEmpty"))->isVisible());
        auto* error = screen->findChild<EmptyState*>(name + QStringLiteral("ListError"));
        ASSERT_NE(error, nullptr);
        EXPECT_TRUE(error->isVisible());
        QStringList texts;
        for (const QLabel* label : error->findChildren<QLabel*>()) {
            texts.append(label->text());
        }
        // The text must be the state's own error, because the read that failed was that of the
        // workers and not that of the area's figures.
        EXPECT_TRUE(texts.contains(friendlyError(*state->error())))
            << texts.join(u'|').toStdString();
        stack->pop();
    }
}

// "Tekrar Dene" under workers that could not be read reads the workers too, not only the
// figures that hang on them: once they can be read, the list shows them.
TEST_F(LeaveFixture, TheRetryUnderUnreadWorkersReadsThemAgain)
{
    // Can is expected in the first three areas, and the firm, a supplier flagged as subcontractor,
    // in the last.
    worker(QStringLiteral("Can Usta"), QDate(2021, 2, 1));
    Employee firm(QStringLiteral("Yapı Taşeron"), QStringLiteral("tedarikci"));
    firm.isSubcontractor = true;
    db().persons().insertEmployee(firm);
    const std::pair<const char*, QString> areas[] = {{"izin", QStringLiteral("Can Usta")},
                                                     {"performans", QStringLiteral("Can Usta")},
                                                     {"zimmet", QStringLiteral("Can Usta")},
                                                     {"taseron", QStringLiteral("Yapı Taşeron")}};
    for (const auto& [area, shown] : areas) {
        SCOPED_TRACE(area);
        // The workers are stored but, as at start-up, not yet read.
        state = std::make_unique<AppState>();
        // Renamed and not dropped, so that the rows are still there when the table gets its name
        // back.
        db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
        QCoro::waitFor(state->load());
        ASSERT_TRUE(state->error().has_value());
        auto* screen = qobject_cast<WorkerListPage*>(DestinationPages::buildScreen(
            {QString::fromLatin1(area), QStringLiteral("Liste"), {}, {}}, state.get()));
        ASSERT_NE(screen, nullptr);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        const QString name = screen->objectName().remove(QStringLiteral("ListScreen"));
        // The failure is over before the retry, but the screen still shows the error it met.
        db().database().executeScript(QStringLiteral("ALTER TABLE gone RENAME TO employees"));

        auto* retry = screen->findChild<QPushButton*>(name + QStringLiteral("ListErrorRetry"));
        ASSERT_NE(retry, nullptr);
        EXPECT_TRUE(retry->isVisible());
        QTest::mouseClick(retry, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Three things have to be finished: the state's load, the page's own read and the
                // removal of the error view. Stopping at the first could catch the page halfway.
                return !state->isLoading() && !screen->isLoading() &&
                       !screen->findChild<EmptyState*>(name + QStringLiteral("ListError"));
            },
            3000));
        EXPECT_FALSE(state->error().has_value());
        auto* list = screen->findChild<QListView*>(name + QStringLiteral("List"));
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(list->isVisible());
        // Exactly one row in each area: the firm is not among the workers, nor Can among the
        // subcontractors.
        ASSERT_EQ(list->model()->rowCount(), 1);
        EXPECT_EQ(list->model()->index(0, 0).data().toString(), shown);
        stack->pop();
        // Gone before the state it holds is made anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(LeaveScreensTest, ThePersonsHeaderIsRedWhenOverdrawnAndListsTheRecordsNewestFirst)
{
    LeaveScreen* page = openPerson(can);
    EXPECT_EQ(page->title(), QStringLiteral("Can Usta"));
    // From 1 February 2021 to 14 May 2025 four years are complete; the fifth does not count yet.
    EXPECT_EQ(findIn<QLabel>(page, "leaveTenure")->text(), QStringLiteral("4 yıl kıdem"));
    EXPECT_EQ(findIn<QLabel>(page, "leaveRemaining")->text(), QStringLiteral("Kalan: -2 gün"));
    EXPECT_EQ(findIn<QLabel>(page, "leaveEntitledUsed")->text(),
              QStringLiteral("Hakediş: 14 gün · Kullanılan: 16 gün"));
    EXPECT_EQ(page->headerColor(), WorkerRows::kRed);
    EXPECT_EQ(findIn<QPushButton>(page, "leaveAddButton")->text(), QStringLiteral("İzin Ekle"));
    // Ordered by start day. The record across the new year is listed with its 5 days although it
    // takes no part in this year's balance.
    EXPECT_EQ(cards(page->model()),
              (QStringList{"Mazeret İzni | 15 Nisan 2025 - 15 Nisan 2025  ·  1 gün",
                           "Yıllık İzin | 7 Nisan 2025 - 12 Nisan 2025  ·  6 gün",
                           "Yıllık İzin | 3 Mart 2025 - 12 Mart 2025  ·  10 gün",
                           "Yıllık İzin | 30 Aralık 2024 - 3 Ocak 2025  ·  5 gün"}));
    keepPicture("leave_person.png");

    // Without a start date and leave: 0 years, nothing left, teal, and the empty view.
    const Employee yeni = worker(QStringLiteral("Ali Yeni"));
    // Nothing entitled and nothing used gives 0, which is not overdrawn, hence the teal header.
    LeaveScreen* empty = openPerson(yeni);
    EXPECT_EQ(findIn<QLabel>(empty, "leaveTenure")->text(), QStringLiteral("0 yıl kıdem"));
    EXPECT_EQ(findIn<QLabel>(empty, "leaveRemaining")->text(), QStringLiteral("Kalan: 0 gün"));
    EXPECT_EQ(empty->headerColor(), WorkerRows::kTeal);
    EXPECT_TRUE(findIn<EmptyState>(empty, "leaveRecordsEmpty")->isVisible());
    keepPicture("leave_person_empty.png");
}

// The dialog: four kinds, "Kaydet" closed until both days are chosen, the end never before the
// start; a medical report from Friday to Sunday marks three days.
TEST_F(LeaveScreensTest, TheDialogStoresAMedicalReportAndMarksItsThreeDays)
{
    // Ayşe has no leave yet, so one row in the model later on means that this dialog's record was
    // stored.
    const Employee ayse = worker(QStringLiteral("Ayşe Kaya"), QDate(2015, 1, 10));
    LeaveScreen* page = openPerson(ayse);
    // What the dialog shows is noted while it is open and compared in one go after it has closed.
    QStringList seen;
    // Set up before the button is clicked, so that it is ready when the dialog opens.
    ModalDriver answer([&](QWidget* modal) {
        auto* dialog = qobject_cast<LeaveAddDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen << dialog->windowTitle();
        for (int i = 0; i < 4; ++i) {
            seen << dialog->findChild<QPushButton*>(QStringLiteral("leaveType_%1").arg(i))->text();
        }
        auto* save = dialog->findChild<QPushButton*>(QStringLiteral("leaveSaveButton"));
        auto* start = dialog->findChild<QPushButton*>(QStringLiteral("leaveStartButton"));
        auto* end = dialog->findChild<QPushButton*>(QStringLiteral("leaveEndButton"));
        // The save button's state is noted as "0" for closed and "1" for open.
        seen << start->text() << end->text() << QString::number(save->isEnabled());
        dialog->findChild<QPushButton*>(QStringLiteral("leaveType_3"))->click();
        dialog->setStartDay(QDate(2025, 5, 16));
        // One day alone is not enough: still "0".
        seen << QString::number(save->isEnabled());
        // The end is put before the start of 16 May, and is expected to show 16 May instead.
        dialog->setEndDay(QDate(2025, 5, 15));
        seen << end->text();
        dialog->setEndDay(QDate(2025, 5, 20));
        // Now the start moves past the end of 20 May and takes the end along to 21 May.
        dialog->setStartDay(QDate(2025, 5, 21));
        seen << end->text();
        dialog->setStartDay(QDate(2025, 5, 16));
        dialog->setEndDay(QDate(2025, 5, 18));
        seen << start->text() << end->text() << QString::number(save->isEnabled());
        // The blanks around the note must be gone on the card: "Grip".
        dialog->findChild<QLineEdit*>(QStringLiteral("leaveNoteField"))
            ->setText(QStringLiteral("  Grip  "));
        keepDialog(dialog, "leave_dialog.png");
        save->click();
    });
    findIn<QPushButton>(page, "leaveAddButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 1; }));
    EXPECT_EQ(seen, (QStringList{"Yeni İzin", "Yıllık İzin", "Mazeret İzni", "Ücretsiz İzin",
                                 "Raporlu", "Başlangıç tarihi seç", "Bitiş tarihi seç", "0", "0",
                                 "Bitiş: 16 Mayıs 2025", "Bitiş: 21 Mayıs 2025",
                                 "Başlangıç: 16 Mayıs 2025", "Bitiş: 18 Mayıs 2025", "1"}));
    EXPECT_EQ(cards(page->model()),
              QStringList{"Raporlu | 16 Mayıs 2025 - 18 Mayıs 2025  ·  3 gün  ·  Grip"});
    const auto raporlu = AttendanceStatus::raporlu;
    // Saturday and Sunday are marked like the Friday.
    EXPECT_EQ(daysOf(ayse, 5), (QList<std::pair<qint64, AttendanceStatus>>{
                                   {20250516, raporlu}, {20250517, raporlu}, {20250518, raporlu}}));
    // A medical report uses up nothing.
    EXPECT_EQ(findIn<QLabel>(page, "leaveRemaining")->text(), QStringLiteral("Kalan: 20 gün"));
}

// A swipe takes the record out at once; after the grace period its days are cleared and the
// record deleted; "Geri Al" keeps both.
TEST_F(LeaveScreensTest, DeletingClearsTheDaysAfterTheGraceAndGeriAlKeepsThem)
{
    for (const bool undo : {true, false}) {
        SCOPED_TRACE(undo ? "Geri Al" : "grace passed");
        LeaveScreen* page = openPerson(can);
        // Two days, 19 and 20 May, on top of the four records there already. The wait covers the
        // record and its days, so both can be counted at once.
        QCoro::waitFor(page->addLeave(LeaveRecord(*can.id, LeaveType::yillik, 20250519, 20250520)));
        ASSERT_EQ(daysOf(can, 5).size(), 2);
        const LeaveRecord* added = nullptr;
        for (const LeaveRecord& record : page->model()->rows()) {
            if (record.startYmd == 20250519) {
                added = &record;
            }
        }
        ASSERT_NE(added, nullptr);
        // The id is copied out now, because the delete changes the rows that the pointer leads
        // into.
        const qint64 id = *added->id;
        const int before = page->model()->rowCount();
        page->swipeDelete(id);
        EXPECT_EQ(snack(), QStringLiteral("İzin kaydı silindi"));
        // The pending delete is known by "leave_" and the record's id, so each record has its own
        // period.
        EXPECT_TRUE(UndoService::isPending(QStringLiteral("leave_") + QString::number(id)));
        EXPECT_EQ(page->model()->rowCount(), before - 1);
        // One millisecond short of the deadline the row is off the page, but its days are still
        // stored.
        timers->advance(UndoService::kGraceMs - 1);
        EXPECT_EQ(daysOf(can, 5).size(), 2);
        if (undo) {
            SnackBar::current(stack)->actionButton()->click();
            EXPECT_EQ(page->model()->rowCount(), before);
        }
        // In the undo pass this runs past the old deadline and shows that nothing is deleted late;
        // in the other pass it lets the delete happen.
        timers->advance(UndoService::kGraceMs);
        EXPECT_EQ(daysOf(can, 5).size(), undo ? 2 : 0);
        // Four records from SetUp, plus the added one if it was kept.
        EXPECT_EQ(DatabaseHelper::instance().persons().getLeaveRecords(*can.id).size(),
                  undo ? 5 : 4);
        if (undo) {
            // Removes one record with its days after the undo pass, so that the second pass begins
            // with four records again and its count of 4 holds.
            DatabaseHelper::instance().persons().deleteLeaveRecordAndDays(
                DatabaseHelper::instance().persons().getLeaveRecords(*can.id).first());
        }
        stack->pop();
    }
}

// A leave that cannot be stored says why and shows its dialog again as typed; one stored whose
// days cannot be marked is listed instead, never offered for a second copy.
TEST_F(LeaveScreensTest, ALeaveThatCannotBeStoredShowsTheDialogAgainAsTyped)
{
    // The table whose inserts are made to fail, and whether the leave record is expected to be
    // stored in spite of it.
    struct Case {
        const char* failingTable;
        bool recordStored;
    };
    for (const Case& c : {Case{"leave_records", false}, Case{"attendance", true}}) {
        SCOPED_TRACE(c.failingTable);
        LeaveScreen* page = openPerson(can);
        // Dropping the trigger first clears the one from the pass before, so only one table fails
        // at a time.
        db().database().executeScript(QStringLiteral("DROP TRIGGER IF EXISTS fail; "
                                                     "CREATE TRIGGER fail BEFORE INSERT ON %1 "
                                                     "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END")
                                          .arg(QString::fromLatin1(c.failingTable)));
        QString reopened;
        // The first function fills in and saves the dialog; the second runs only if the dialog is
        // shown again, and notes what its note field holds.
        ReshownDialog answer(
            [&](QWidget* modal) {
                auto* dialog = qobject_cast<LeaveAddDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                dialog->setStartDay(QDate(2025, 6, 2));
                dialog->setEndDay(QDate(2025, 6, 3));
                dialog->findChild<QLineEdit*>(QStringLiteral("leaveNoteField"))
                    ->setText(QStringLiteral("Düğün"));
                dialog->findChild<QPushButton*>(QStringLiteral("leaveSaveButton"))->click();
            },
            [&reopened](QWidget* second) {
                reopened = second->findChild<QLineEdit*>(QStringLiteral("leaveNoteField"))->text();
            });
        QCoro::waitFor(page->showAddDialog());
        const qsizetype stored = db().persons().getLeaveRecords(*can.id).size();
        // The record went in before its days failed, so there are 5. Showing the dialog again here
        // would invite the user to store the same leave twice.
        if (c.recordStored) {
            EXPECT_TRUE(snack().startsWith(QStringLiteral("Puantaj kaydedilemedi: ")))
                << snack().toStdString();
            EXPECT_FALSE(answer.reshown());
            EXPECT_EQ(stored, 5);
            EXPECT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 5; }));
        } else {
            // RAISE(ABORT) reaches the caller as SQLITE_CONSTRAINT. Nothing was stored, so the
            // count stays at 4 and the typed note must come back.
            EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
                << snack().toStdString();
            EXPECT_EQ(reopened, QStringLiteral("Düğün"));
            EXPECT_EQ(stored, 4);
        }
        stack->pop();
    }
}

// A day that cannot be written: the sentence shows and the record is listed, ready to delete.
TEST_F(LeaveScreensTest, AFailedDayWriteShowsItsSentenceAndTheRecordShows)
{
    LeaveScreen* page = openPerson(can);
    DatabaseHelper::instance().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON attendance "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    // Calls the page's own method without the dialog, so only the steps after "Kaydet" are tested.
    QCoro::waitFor(page->addLeave(LeaveRecord(*can.id, LeaveType::yillik, 20250602, 20250603)));
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Puantaj kaydedilemedi: ")))
        << snack().toStdString();
    // The record counts as the fifth although none of its days could be marked; the list must show
    // it so that it can be deleted there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->model()->rowCount() == 5; }));
    // It starts in June, later than the other four, and therefore comes first.
    EXPECT_EQ(cards(page->model()).first(),
              QStringLiteral("Yıllık İzin | 2 Haziran 2025 - 3 Haziran 2025  ·  2 gün"));
    keepPicture("leave_person_error.png");
}

}  // namespace
