/*
 * Drives the agenda screen on a local database the way a user would, with taps, typed text and
 * picker dialogs, then compares the model's rows, the stored tasks and the notifier's pending
 * reminders. The usual path is to store rows with the fixture's helpers, open the screen, act on a
 * row or the editor, and wait. Saving and loading finish later than the click that starts them, so
 * checks sit behind qWaitFor on the stored state, on isLoading() or on a row's appearance. Row
 * numbers are looked up again after a reload, since any reload may move rows.
 */
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimeEdit>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "screens/agenda/agenda_fixture.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/screen_shot.h"
#include "services/app_shortcut_registry.h"
#include "services/navigation_table.h"
#include "support/db_probe.h"
#include "support/persons_unread_start.h"
#include "support/url_recorder.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "widgets/chip_list_row.h"
#include "widgets/empty_state.h"
#include "widgets/link_choice.h"
#include "widgets/spotlight_registry.h"
#include "widgets/spotlight_target.h"

namespace {

using Role = AgendaListModel::Role;

class AgendaScreenTest : public AgendaFixture {
protected:
    // Clicks the filter row's chip with `key` as the mouse would.
    static void clickChip(ChipListRow* row, const QVariant& key)
    {
        // An invalid QVariant is the key of the chip that shows everybody. A missing key ends only
        // this helper, not the calling test, though the failure is still recorded.
        const int at = row->rowOfKey(key);
        ASSERT_GE(at, 0);
        const QModelIndex index = row->model()->index(at, 0);
        // visualRect() is in viewport coordinates, so a chip scrolled out of sight would have its
        // centre outside the viewport and the click would miss it.
        row->scrollTo(index);
        QTest::mouseClick(row->viewport(), Qt::LeftButton, {}, row->visualRect(index).center());
    }
    // Opens the editor of the task in `row` and gives it back.
    TaskEditor* editTask(AgendaScreen* screen, int row)
    {
        tap(screen, row);
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. If the editor does not open in time the caller gets null.
        EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->editor() != nullptr; }));
        return screen->editor();
    }
    void typeTitleAndSave(TaskEditor* editor, const QString& title)
    {
        // Clearing first lets the same helper serve a new task and an edit, where the field
        // already holds the stored title. It returns right after the click, so the caller has to
        // wait for the result of the save.
        auto* field = findIn<QLineEdit>(editor, "taskTitle");
        field->clear();
        typeText(field, title);
        findIn<QPushButton>(editor, "taskSave")->click();
    }
};

TEST_F(AgendaScreenTest, AnEmptyAgendaOffersTheFirstTaskAndNoFilterOrCompletedSection)
{
    AgendaScreen* screen = open();
    auto* empty = findIn<EmptyState>(screen, "agendaEmpty");
    EXPECT_TRUE(empty->isVisible());
    QStringList texts;
    for (const QLabel* label : empty->findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Ajanda boş")));
    EXPECT_FALSE(findIn<QWidget>(screen, "agendaFilterRow")->isVisible());
    EXPECT_EQ(screen->model()->completedHeaderRow(), -1);
    saveScreenShot(&window, QStringLiteral("agenda_empty"));

    findIn<QPushButton>(screen, "agendaFirstTask")->click();
    ASSERT_NE(screen->editor(), nullptr);
    EXPECT_EQ(findIn<QLabel>(screen->editor(), "taskEditorHeading")->text(),
              QStringLiteral("Yeni Görev"));
    // Rejecting the sheet must store nothing, and the screen must let go of the editor, so that
    // editor() is null again before the next one opens.
    screen->editor()->reject();
    EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->editor() == nullptr; }));
    EXPECT_TRUE(db().tasks().getTasks().isEmpty());
}

TEST_F(AgendaScreenTest, OnlyCompletedTasksShowTheClosedSectionThatATapOpens)
{
    // The three tasks differ in when they were done: 08:00, 09:00 and not recorded. The opened
    // section lists the latest first and the one without a time last, so "Yeni biten", "Eski iş",
    // "Zamansız", whatever their due days are.
    task(QStringLiteral("Eski iş"), at(today.addDays(-3)), std::nullopt, true,
         at(today, QTime(8, 0)));
    task(QStringLiteral("Yeni biten"), at(today), std::nullopt, true, at(today, QTime(9, 0)));
    task(QStringLiteral("Zamansız"), at(today), std::nullopt, true);
    AgendaScreen* screen = open();
    EXPECT_TRUE(screen->list()->isVisible());
    // rowTitles() gives headings in square brackets, which tells them from tiles. Closed, the
    // section is a single row that still counts its three tasks.
    EXPECT_EQ(rowTitles(screen), QStringList{QStringLiteral("[Tamamlananlar (3)]")});
    EXPECT_FALSE(screen->model()->index(0).data(Role::OpenRole).toBool());

    tap(screen, 0);
    EXPECT_EQ(rowTitles(screen),
              (QStringList{QStringLiteral("[Tamamlananlar (3)]"), QStringLiteral("Yeni biten"),
                           QStringLiteral("Eski iş"), QStringLiteral("Zamansız")}));
    EXPECT_TRUE(screen->model()->index(0).data(Role::OpenRole).toBool());
    tap(screen, 0);
    EXPECT_EQ(screen->model()->rowCount(), 1);
}

TEST_F(AgendaScreenTest, TilesShowTheirDatesNamesAndExpiry)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const qint64 ali = person(QStringLiteral("Usta Ali"));
    const qint64 ayse = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
    TaskItem timed(QStringLiteral("Teklif gönder"), at(today, QTime(14, 30)));
    timed.allDay = false;
    timed.note = QStringLiteral("Fiyatı sor");
    timed.assignedTo = ali;
    db().tasks().insertTask(timed);
    const qint64 lastYear = at(today.addYears(-1));
    document(QStringLiteral("Eski rapor"), lastYear);
    document(QStringLiteral("Bu sabah"), at(today, QTime(7, 0)), ali);
    document(QStringLiteral("Bu gece"), at(today, QTime(23, 0)), ali);
    document(QStringLiteral("Uzak"), at(today.addYears(3)));
    visit(ayse, at(today.addDays(1), QTime(9, 15)), ali, ServisOnceligi::acil);
    // An empty device text makes the tile fall back to the request's number as its title.
    visit(ayse, at(today.addDays(2), QTime(11, 0)), std::nullopt, ServisOnceligi::normal,
          QString());
    AgendaScreen* screen = open();
    saveScreenShot(&window, QStringLiteral("agenda_full"));

    const QStringList titles = rowTitles(screen);
    // The number of the request without a device is not known beforehand, so its row is found as
    // the one after the "[Bu hafta]" heading. The list comparison then pins its place, and the
    // prefix check below it pins its text.
    const int lastServis = titles.indexOf(QStringLiteral("[Bu hafta]")) + 1;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("[Gecikmiş]"), QStringLiteral("Eski rapor"),
                                   QStringLiteral("[Bugün]"), QStringLiteral("Bu sabah"),
                                   QStringLiteral("Teklif gönder"), QStringLiteral("Bu gece"),
                                   QStringLiteral("[Yarın]"), QStringLiteral("Kombi"),
                                   QStringLiteral("[Bu hafta]"), rowText(screen, lastServis),
                                   QStringLiteral("[Sonra]"), QStringLiteral("Uzak")}));
    EXPECT_TRUE(rowText(screen, lastServis).startsWith(QStringLiteral("SRV-2025-")));
    // Row 0 is "[Gecikmiş]", row 1 "Eski rapor" and row 2 the "[Bugün]" heading, which counts the
    // three tiles under it: two documents and a task.
    EXPECT_EQ(screen->model()->index(2).data(Role::CountRole).toInt(), 3);

    const int old = rowOf(screen, QStringLiteral("Eski rapor"));
    EXPECT_EQ(rowText(screen, old, Role::IconRole), QStringLiteral("event_busy"));
    EXPECT_EQ(rowText(screen, old, Role::SecondLineRole),
              QStringLiteral("İsimsiz · Sağlık Raporu"));
    EXPECT_EQ(rowText(screen, old, Role::ThirdLineRole),
              QStringLiteral("Süresi doldu: ") +
                  turkish.toString(today.addYears(-1), QStringLiteral("dd MMM yyyy")));
    // The section goes by the day but the expiry text by the moment: a document that ran out at
    // 07:00 today is listed under today and still reads as expired, while the one for 23:00 reads
    // as expiring. The first 13 characters are exactly "Süresi doldu:", which leaves the date out
    // of the comparison.
    EXPECT_EQ(
        rowText(screen, rowOf(screen, QStringLiteral("Bu sabah")), Role::ThirdLineRole).left(13),
        QStringLiteral("Süresi doldu:"));
    const int tonight = rowOf(screen, QStringLiteral("Bu gece"));
    EXPECT_EQ(rowText(screen, tonight, Role::SecondLineRole),
              QStringLiteral("Usta Ali · Sağlık Raporu"));
    EXPECT_TRUE(rowText(screen, tonight, Role::ThirdLineRole)
                    .startsWith(QStringLiteral("Süresi doluyor: ")));
    EXPECT_EQ(rowText(screen, tonight, Role::IconRole), QStringLiteral("description"));

    const int offer = rowOf(screen, QStringLiteral("Teklif gönder"));
    // A timed task shows day and time, then its note after a wider gap. The all-day flag was
    // cleared above, which is what brings the 14:30 into the line.
    EXPECT_EQ(rowText(screen, offer, Role::SecondLineRole),
              turkish.toString(today, QStringLiteral("dd MMM")) +
                  QStringLiteral(" · 14:30  ·  Fiyatı sor"));
    EXPECT_EQ(rowText(screen, offer, Role::PersonNameRole), QStringLiteral("Usta Ali"));
    EXPECT_TRUE(screen->model()->index(offer).data(Role::BellRole).toBool());

    const int kombi = rowOf(screen, QStringLiteral("Kombi"));
    EXPECT_EQ(rowText(screen, kombi, Role::SecondLineRole), QStringLiteral("Ayşe Kaya · Usta Ali"));
    // Only the urgent visit carries the "ACİL" mark. The second visit has neither technician nor
    // urgency, and its second line is the customer's name alone.
    EXPECT_EQ(rowText(screen, kombi, Role::ThirdLineRole),
              turkish.toString(today.addDays(1), QStringLiteral("dd MMM")) +
                  QStringLiteral(" · 09:15 · ACİL"));
    EXPECT_EQ(rowText(screen, lastServis, Role::SecondLineRole), QStringLiteral("Ayşe Kaya"));
}

TEST_F(AgendaScreenTest, APersonChipHidesDocumentsAndOthersTasksButNotTheCompletedOnes)
{
    const qint64 ali = person(QStringLiteral("Usta Ali"));
    const qint64 veli = person(QStringLiteral("Veli Demir"));
    const qint64 ayse = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
    task(QStringLiteral("Ali'nin işi"), at(today.addDays(1)), ali);
    task(QStringLiteral("Veli'nin işi"), at(today.addDays(1)), veli);
    task(QStringLiteral("Veli bitirdi"), at(today), veli, true, at(today));
    document(QStringLiteral("Ali'nin raporu"), at(today.addDays(1)), ali);
    visit(ayse, at(today.addDays(2), QTime(9, 0)), ali);
    AgendaScreen* screen = open();

    EXPECT_TRUE(findIn<QWidget>(screen, "agendaFilterRow")->isVisible());
    QStringList chips;
    for (const Employee& shown : screen->filterPersons()) {
        chips.append(shown.fullName);
    }
    // Chips are offered for the persons who have work assigned. Ayşe is the customer of the visit
    // and gets none.
    EXPECT_EQ(chips, (QStringList{QStringLiteral("Usta Ali"), QStringLiteral("Veli Demir")}));
    ChipListRow* row = screen->filterRow();
    EXPECT_EQ(row->chips().first().label, QStringLiteral("Tümü"));
    EXPECT_FALSE(row->chosenKey().isValid());

    clickChip(row, QVariant(ali));
    EXPECT_EQ(row->chosenKey(), QVariant(ali));
    EXPECT_EQ(screen->model()->filter(), ali);
    // Ali's own document is hidden too, because a person filter leaves documents out whoever they
    // belong to. The completed count stays at 1 although that task is Veli's: the filter does not
    // reach the completed section.
    EXPECT_EQ(rowTitles(screen),
              (QStringList{QStringLiteral("[Yarın]"), QStringLiteral("Ali'nin işi"),
                           QStringLiteral("[Bu hafta]"), QStringLiteral("Kombi"),
                           QStringLiteral("[Tamamlananlar (1)]")}));

    clickChip(row, QVariant());
    EXPECT_FALSE(row->chosenKey().isValid());
    EXPECT_EQ(screen->model()->filter(), std::nullopt);
    EXPECT_NE(rowOf(screen, QStringLiteral("Ali'nin raporu")), -1);
    EXPECT_NE(rowOf(screen, QStringLiteral("Veli'nin işi")), -1);
}

// On the big firm the row holds hundreds of persons: it is a model's rows, not a button apiece,
// and a reload that finds the same persons leaves it as it was, the chosen chip too.
TEST_F(AgendaScreenTest, TheFilterRowIsAModelsRowsAndAReloadWithTheSamePersonsKeepsIt)
{
    QList<qint64> persons;
    for (int i = 0; i < 40; ++i) {
        persons.append(person(QStringLiteral("Usta %1").arg(i)));
        task(QStringLiteral("İş %1").arg(i), at(today.addDays(1)), persons.last());
    }
    AgendaScreen* screen = open();
    ChipListRow* row = screen->filterRow();
    // Forty assignees and the "Tümü" chip in front of them make 41.
    ASSERT_EQ(row->chips().size(), 41);
    EXPECT_TRUE(row->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_LT(screen->findChildren<QWidget*>().size(), 100);
    clickChip(row, QVariant(persons.at(7)));
    ASSERT_EQ(screen->model()->filter(), persons.at(7));

    int resets = 0;
    QObject::connect(row->model(), &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // Each pass waits for its own load to end, so the second is a full reload as well. The persons
    // are the same both times, and the model must not be reset at all, since a reset would also
    // drop the scroll position and selection of the view.
    for (int pass = 0; pass < 2; ++pass) {
        screen->load();
        ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    }
    EXPECT_EQ(resets, 0);
    EXPECT_EQ(row->chosenKey(), QVariant(persons.at(7)));

    // A new assignee changes the row.
    const qint64 newcomer = person(QStringLiteral("Yeni Usta"));
    task(QStringLiteral("Yeni iş"), at(today.addDays(2)), newcomer);
    // The AppState has to learn of the newcomer before the screen loads, as the screen takes the
    // persons from it. waitFor() blocks until that coroutine is done.
    QCoro::waitFor(state->load());
    screen->load();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    // One reset in total since counting began, for the one real change: 41 chips become 42, and
    // the chosen person survives the reset because the choice is kept by key and not by row.
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(row->chips().size(), 42);
    EXPECT_EQ(row->chosenKey(), QVariant(persons.at(7)));
}

TEST_F(AgendaScreenTest, AFilterOnAPersonWithNothingLeftIsDropped)
{
    const qint64 ali = person(QStringLiteral("Usta Ali"));
    const qint64 only = task(QStringLiteral("Ali'nin işi"), at(today.addDays(1)), ali);
    document(QStringLiteral("Genel rapor"), at(today.addDays(4)));
    AgendaScreen* screen = open();
    // With the filter on Ali the document is hidden, and his single task is what keeps his chip in
    // the row. Deleting that task takes the chip away, so a filter left standing would show an
    // empty list with no chip to clear it.
    screen->chooseFilter(ali);
    ASSERT_EQ(rowOf(screen, QStringLiteral("Genel rapor")), -1);

    tap(screen, rowOf(screen, QStringLiteral("Ali'nin işi")));
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->editor() != nullptr; }));
    findIn<QPushButton>(screen->editor(), "taskDelete")->click();
    // Two waits, because the task is gone from the database before the screen has finished
    // reloading, and the filter is settled by the reload.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !storedTask(only).has_value(); }));
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(screen->model()->filter(), std::nullopt);
    EXPECT_FALSE(findIn<QWidget>(screen, "agendaFilterRow")->isVisible());
    EXPECT_NE(rowOf(screen, QStringLiteral("Genel rapor")), -1);
}

TEST_F(AgendaScreenTest, ANewAllDayTaskForTodayAfterNineIsListedUnderTodayWithoutAReminder)
{
    AgendaScreen* screen = open();
    findIn<QPushButton>(screen, "ajanda-add-fab")->click();
    TaskEditor* editor = screen->editor();
    ASSERT_NE(editor, nullptr);
    typeTitleAndSave(editor, QStringLiteral("Kerim'in maaşını öde"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return db().tasks().getTasks().size() == 1; }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return rowOf(screen, QStringLiteral("Kerim'in maaşını öde")) != -1; }));
    EXPECT_EQ(rowTitles(screen),
              (QStringList{QStringLiteral("[Bugün]"), QStringLiteral("Kerim'in maaşını öde")}));
    const TaskItem stored = db().tasks().getTasks().first();
    EXPECT_TRUE(stored.allDay);
    // The wish to be reminded is stored even though nothing is scheduled: 09:00 today has already
    // passed, and only the pending list shows that. Moving the task to a later day can therefore
    // still arm it.
    EXPECT_TRUE(stored.remind);
    EXPECT_EQ(stored.due, at(today));
    EXPECT_TRUE(notifier->pending().isEmpty());
}

TEST_F(AgendaScreenTest, TheDoneButtonCancelsTheReminderAndReopeningArmsItAgain)
{
    AgendaScreen* screen = open();
    screen->openEditor(std::nullopt);
    typeTitleAndSave(screen->editor(), QStringLiteral("Malzeme siparişi"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return db().tasks().getTasks().size() == 1; }));
    // Move it to tomorrow, so that its 09:00 reminder is still ahead.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rowOf(screen, QStringLiteral("Malzeme siparişi")) != -1; }));
    TaskEditor* editor = editTask(screen, rowOf(screen, QStringLiteral("Malzeme siparişi")));
    // The driver answers the picker that the click on the day row opens further down, so it has to
    // exist before that click.
    ModalDriver picker([&](QWidget* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        calendar->setSelectedDate(today.addDays(1));
        dialog->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
    });
    QTest::mouseClick(findIn<QWidget>(editor, "taskDayRow"), Qt::LeftButton);
    findIn<QPushButton>(editor, "taskSave")->click();
    // The edit changes the row and does not add another, so the id read here is already the final
    // one, whether or not the second save has finished.
    const qint64 id = *db().tasks().getTasks().first().id;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !notifier->pending().isEmpty(); }));
    EXPECT_EQ(notifier->pending().first().id, id + 500000);
    // The row is looked up for the tap right after this, and a reload still under way could move
    // it in between.
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));

    tap(screen, rowOf(screen, QStringLiteral("Malzeme siparişi")), /*doneButton=*/true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return storedTask(id)->done; }));
    // The exact comparison works because the time of completion is taken from the fixture's clock
    // and not from the system's.
    EXPECT_EQ(storedTask(id)->doneAt, clock->now());
    EXPECT_TRUE(notifier->pending().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(rowTitles(screen), QStringList{QStringLiteral("[Tamamlananlar (1)]")});

    // The finished task now sits in the closed completed section, where rowOf() cannot find it
    // until the section is opened.
    screen->toggleCompleted();
    const int done = rowOf(screen, QStringLiteral("Malzeme siparişi"));
    EXPECT_TRUE(screen->model()->index(done).data(Role::DoneRole).toBool());
    EXPECT_FALSE(screen->model()->index(done).data(Role::BellRole).toBool());
    tap(screen, done, /*doneButton=*/true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !storedTask(id)->done; }));
    EXPECT_EQ(storedTask(id)->doneAt, std::nullopt);
    ASSERT_EQ(notifier->pending().size(), 1);
    // Reopening computes the reminder anew from the stored due day, so it comes back at the same
    // 09:00 tomorrow as before the task was done.
    EXPECT_EQ(notifier->pending().first().at.toMSecsSinceEpoch(),
              at(today.addDays(1), QTime(9, 0)));
}

TEST_F(AgendaScreenTest, SilCancelsTheReminderAndDeletesWithoutAQuestion)
{
    TaskItem item(QStringLiteral("Kasa sayımı"), at(today.addDays(3)));
    const qint64 id = db().tasks().insertTask(item);
    item.id = id;
    // The task was inserted straight into the database, past the editor, so its reminder is armed
    // by hand. The id must follow the same rule, task id plus 500000, or the delete would have
    // nothing to cancel and the check for an empty pending list would fail.
    NotificationService::instance().scheduleReminder(item.title, id + 500000,
                                                     QStringLiteral("Hatırlatma"),
                                                     QDateTime::fromMSecsSinceEpoch(item.due));
    AgendaScreen* screen = open();
    TaskEditor* editor = editTask(screen, rowOf(screen, QStringLiteral("Kasa sayımı")));
    EXPECT_EQ(findIn<QLabel>(editor, "taskEditorHeading")->text(),
              QStringLiteral("Görevi Düzenle"));
    findIn<QPushButton>(editor, "taskDelete")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !storedTask(id).has_value(); }));
    // The delete has already happened by now, and no modal box is open that might have asked for a
    // confirmation.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(notifier->pending().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    EXPECT_TRUE(findIn<EmptyState>(screen, "agendaEmpty")->isVisible());
}

TEST_F(AgendaScreenTest, AFailedSchedulingIsShownAndTheListReloads)
{
    AgendaScreen* screen = open();
    // Set before the save, because the reminder is scheduled as part of it. The task itself must
    // still be stored, which is why the message below says that it was saved but its reminder was
    // not.
    notifier->failuresLeft = 2;
    screen->openEditor(std::nullopt);
    TaskEditor* editor = screen->editor();
    auto* time = findIn<QWidget>(editor, "taskTimeRow");
    ASSERT_NE(time, nullptr);
    // Picks 18:00 today, a moment still ahead, so that a reminder is really attempted. An all-day
    // task for today would skip the scheduling and never meet the failure.
    ModalDriver picker([](QWidget* dialog) {
        dialog->findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(QTime(18, 0));
        dialog->findChild<QPushButton*>(QStringLiteral("pickTimeButton"))->click();
    });
    editor->pickTime();
    typeTitleAndSave(editor, QStringLiteral("Akşam toplantısı"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return snack() ==
               QStringLiteral("Görev kaydedildi ama hatırlatması kurulamadı: Bildirim kurulamadı.");
    }));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rowOf(screen, QStringLiteral("Akşam toplantısı")) != -1; }));
    EXPECT_TRUE(notifier->pending().isEmpty());
    // The task is stored: its sheet does not come back to store it twice.
    EXPECT_EQ(screen->editor(), nullptr);
    EXPECT_EQ(db().tasks().getTasks().size(), 1);
}

TEST_F(AgendaScreenTest, ATaskThatCannotBeStoredSaysWhyAndShowsItsSheetAgainAsTyped)
{
    AgendaScreen* screen = open();
    // The trigger aborts every insert into tasks. It is created after the screen is open, so that
    // the first load is an ordinary one and only the save fails.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON tasks "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END"));
    screen->openEditor(std::nullopt);
    TaskEditor* editor = screen->editor();
    ASSERT_NE(editor, nullptr);
    typeText(findIn<QPlainTextEdit>(editor, "taskNote"), QStringLiteral("Havale ile"));
    typeTitleAndSave(editor, QStringLiteral("Kerim'in maaşını öde"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    // SQLite reports RAISE(ABORT) as SQLITE_CONSTRAINT, so the user sees the sentence for that
    // code. The expected text is taken from databaseErrorSentence() to stay in step with it.
    EXPECT_TRUE(snack().contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << snack().toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return screen->editor() != nullptr && screen->editor()->isVisible(); }));
    // It is the same editor object shown again and not a new one filled in, which is how the title
    // and the note are still there as typed.
    EXPECT_EQ(screen->editor(), editor);
    EXPECT_EQ(findIn<QLineEdit>(editor, "taskTitle")->text(),
              QStringLiteral("Kerim'in maaşını öde"));
    EXPECT_EQ(findIn<QPlainTextEdit>(editor, "taskNote")->toPlainText(),
              QStringLiteral("Havale ile"));
    EXPECT_TRUE(db().tasks().getTasks().isEmpty());

    // Dismissed now, it stores nothing.
    editor->reject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->editor() == nullptr; }));
    EXPECT_TRUE(db().tasks().getTasks().isEmpty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A task deleted by another machine of the office meanwhile, still listed here.
enum class GoneTaskWrite { reopen, edit };

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in failure messages, where it would otherwise show a bare number or bytes.
void PrintTo(GoneTaskWrite write, std::ostream* os)
{
    *os << (write == GoneTaskWrite::reopen ? "reopen" : "edit");
}

// Takes the helpers of the screen tests and adds the parameter. Tests on it are written with
// TEST_P and run once for each value given at the instantiation below.
class AgendaGoneTaskTest : public AgendaScreenTest,
                           public testing::WithParamInterface<GoneTaskWrite> {};

TEST_P(AgendaGoneTaskTest, AWriteToATaskDeletedElsewhereFailsAndLeavesNoReminder)
{
    // The two cases start from opposite states: a reopen needs a task that is done and has a
    // completion time, an edit needs an open one.
    const bool reopen = GetParam() == GoneTaskWrite::reopen;
    TaskItem item(QStringLiteral("Kasa sayımı"), at(today.addDays(3)));
    item.done = reopen;
    item.doneAt = reopen ? std::optional<qint64>(at(today)) : std::nullopt;
    const qint64 id = db().tasks().insertTask(item);
    // Only the open task has a reminder beforehand. The edit therefore has to cancel an existing
    // one, and the reopen must not arm a new one.
    if (!reopen) {
        NotificationService::instance().scheduleReminder(item.title, id + 500000,
                                                         QStringLiteral("Hatırlatma"),
                                                         QDateTime::fromMSecsSinceEpoch(item.due));
    }
    AgendaScreen* screen = open();
    if (reopen) {
        screen->toggleCompleted();
    }
    const int row = rowOf(screen, QStringLiteral("Kasa sayımı"));
    ASSERT_NE(row, -1);
    // Deleted only after the screen has loaded and the row is known, since the test is about a
    // tile that outlives its record.
    DbProbe::deleteElsewhere(QStringLiteral("tasks"), id);

    if (reopen) {
        tap(screen, row, /*doneButton=*/true);
    } else {
        typeTitleAndSave(editTask(screen, row), QStringLiteral("Kasa sayımı yarın"));
    }
    // Both ways of writing end in the same message. A write that matches no row has to count as a
    // failure here, not as a save with nothing to do.
    ASSERT_TRUE(QTest::qWaitFor([&] { return snack() == RecordGoneError::kText; }))
        << snack().toStdString();
    EXPECT_TRUE(notifier->pending().isEmpty());
    EXPECT_TRUE(db().tasks().getTasks().isEmpty());
    // The failed write also makes the list reload, which takes the stale tile away.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rowOf(screen, QStringLiteral("Kasa sayımı")) == -1; }));
}

INSTANTIATE_TEST_SUITE_P(Writes, AgendaGoneTaskTest,
                         testing::Values(GoneTaskWrite::reopen, GoneTaskWrite::edit),
                         [](const testing::TestParamInfo<GoneTaskWrite>& info) {
                             // Names the runs by their case, so the reopen one ends in "/reopen"
                             // and can be picked with a test filter. Without it they would be
                             // numbered 0 and 1.
                             return info.param == GoneTaskWrite::reopen ? "reopen" : "edit";
                         });

TEST_F(AgendaScreenTest, AFailedReadShowsItsTextAndARetryReadsAgain)
{
    task(QStringLiteral("Bekleyen iş"), at(today.addDays(1)));
    // Without a repository the load has nothing to read from and must end in an error, not hang:
    // isLoading() has to drop in that case too.
    DataRepository::setInstance(nullptr);
    auto* screen = new AgendaScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    ASSERT_TRUE(screen->error().has_value());
    auto* text = findIn<QLabel>(screen, "agendaErrorText");
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->text(), *screen->error());
    EXPECT_FALSE(text->text().isEmpty());
    saveScreenShot(&window, QStringLiteral("agenda_error"));

    // The repository is back before the click, so the retry alone, on the same screen, has to
    // clear the error and bring the list back.
    DataRepository::setInstance(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    findIn<QPushButton>(screen, "agendaRetry")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rowOf(screen, QStringLiteral("Bekleyen iş")) != -1; }));
    EXPECT_FALSE(screen->error().has_value());
    EXPECT_TRUE(screen->list()->isVisible());
}

// Persons that could not be read leave nobody to assign: the sheet says why instead of leaving
// the field out, and a stored assignee stays the task's through a save.
TEST_F(AgendaScreenTest, ThePersonFieldSaysWhyWhenThePersonsCannotBeRead)
{
    const qint64 ali = person(QStringLiteral("Ali Veli"));
    const qint64 id = task(QStringLiteral("Malzeme siparişi"), at(today.addDays(1)), ali);
    // Renaming the table makes every read of the persons fail while their rows stay intact. It is
    // renamed back at the end of the test.
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // As at a start over it: the state of the set-up was told of the stored person.
    state = std::make_unique<AppState>();
    AgendaScreen* screen = open();
    ASSERT_TRUE(state->error().has_value());
    // Built from the very error the state holds, so the test checks that the sheet passes the
    // cause on and does not depend on its wording.
    const QString reason = QStringLiteral("Kişiler okunamadı: ") + friendlyError(*state->error());

    screen->openEditor(std::nullopt);
    ASSERT_NE(screen->editor(), nullptr);
    auto* unread = findIn<QLabel>(screen->editor(), "taskAssigneeReadError");
    ASSERT_NE(unread, nullptr);
    EXPECT_TRUE(unread->isVisible());
    EXPECT_EQ(unread->text(), reason);
    // Nobody but "—" to choose, and the choice says why.
    auto* choice = findIn<QComboBox>(screen->editor(), "taskAssignee");
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->count(), 1);
    EXPECT_EQ(choice->placeholderText(), QStringLiteral("Kişiler okunamadı"));
    screen->editor()->reject();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return screen->editor() == nullptr; }));

    TaskEditor* editor = editTask(screen, rowOf(screen, QStringLiteral("Malzeme siparişi")));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(findIn<QLabel>(editor, "taskAssigneeReadError")->text(), reason);
    // The stored assignee stays chosen, though their name could not be read.
    EXPECT_EQ(findIn<LinkChoice>(editor, "taskAssignee")->chosenId(), std::optional<qint64>(ali));
    // Only the title changes here. If the save took the assignee from a list of readable persons,
    // it would clear it, and the check on assignedTo would catch that.
    typeTitleAndSave(editor, QStringLiteral("Çimento siparişi"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return storedTask(id) && storedTask(id)->title == QStringLiteral("Çimento siparişi");
    }));
    EXPECT_EQ(storedTask(id)->assignedTo, ali);
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

// Persons that could not be read are not called unnamed nor left off: each tile naming a stored
// person says the person is unread, while what never had a person reads as it always does.
TEST_F(AgendaScreenTest, TilesOfUnreadPersonsSayTheyAreUnread)
{
    const qint64 ali = person(QStringLiteral("Usta Ali"));
    const qint64 ayse = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
    task(QStringLiteral("Malzeme siparişi"), at(today.addDays(1)), ali);
    task(QStringLiteral("Kimsesiz iş"), at(today.addDays(1)));
    document(QStringLiteral("Ali raporu"), at(today.addDays(2)), ali);
    document(QStringLiteral("Vinç raporu"), at(today.addDays(2)));
    visit(ayse, at(today.addDays(3), QTime(9, 0)), ali);
    visit(ayse, at(today.addDays(3), QTime(11, 0)), std::nullopt, ServisOnceligi::normal,
          QStringLiteral("Klima"));
    // Called after the rows are stored, so the tasks, documents and visits hold real person ids
    // whose names cannot be read.
    startWithPersonsUnread(state);
    ASSERT_TRUE(state->personsUnreadReason().has_value());
    auto* screen = new AgendaScreen(*state);
    push(screen);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));

    const QString unread = AppState::kPersonUnread;
    // Each kind of tile appears with a stored person and without. A visit names two persons,
    // customer and technician, so "Kombi" shows the unread text twice and "Klima", which has no
    // technician, once. The document without a person keeps "İsimsiz", and the task without one
    // stays empty.
    const struct {
        const char* title;
        int role;
        QString expected;
    } cases[] = {
        {"Malzeme siparişi", Role::PersonNameRole, unread},
        {"Kimsesiz iş", Role::PersonNameRole, QString()},
        {"Ali raporu", Role::SecondLineRole, unread + QStringLiteral(" · Sağlık Raporu")},
        {"Vinç raporu", Role::SecondLineRole, QStringLiteral("İsimsiz · Sağlık Raporu")},
        {"Kombi", Role::SecondLineRole, unread + QStringLiteral(" · ") + unread},
        {"Klima", Role::SecondLineRole, unread},
    };
    // The titles are char pointers holding UTF-8, so they need fromUtf8() to match. Adding the
    // title to each message tells which case failed, as the loop shares its lines.
    for (const auto& one : cases) {
        const int row = rowOf(screen, QString::fromUtf8(one.title));
        ASSERT_GE(row, 0) << one.title;
        EXPECT_EQ(rowText(screen, row, one.role), one.expected) << one.title;
    }
}

TEST_F(AgendaScreenTest, CtrlNAddsATaskAndTheScreenFreesOnlyItsOwnSlot)
{
    AgendaScreen* screen = open();
    EXPECT_EQ(AppShortcutRegistry::addNewOwner(), screen);
    AppShortcutRegistry::triggerAddNew();
    ASSERT_NE(screen->editor(), nullptr);
    // A second Ctrl+N does not stack another sheet.
    TaskEditor* first = screen->editor();
    AppShortcutRegistry::triggerAddNew();
    EXPECT_EQ(screen->editor(), first);
    first->reject();

    // A page opened later takes over the slot. Closing the agenda afterwards must leave that
    // registration alone, so a page may release the slot only while it is still the owner.
    QObject newer;
    AppShortcutRegistry::registerAddNew(&newer, [] {});
    stack->closePage(screen);
    EXPECT_EQ(AppShortcutRegistry::addNewOwner(), &newer);
    // newer lives on this function's stack, so it has to leave the registry before the test
    // returns, or the registry would keep a pointer to a dead object.
    AppShortcutRegistry::unregisterAddNew(&newer);
}

TEST_F(AgendaScreenTest, TheAddButtonIsTheSpotlightTarget)
{
    AgendaScreen* screen = open();
    // The lookup goes by the button's object name, so renaming the button would also break
    // whatever points the spotlight at it.
    SpotlightTarget* target = SpotlightRegistry::newest(QStringLiteral("ajanda-add-fab"));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->control(), findIn<QPushButton>(screen, "ajanda-add-fab"));
    EXPECT_EQ(findIn<QPushButton>(screen, "ajanda-add-fab")->text(), QStringLiteral("Görev Ekle"));
}

TEST_F(AgendaScreenTest, ADocumentTileOpensItsFileAndAServiceTileTheRequestPage)
{
    const qint64 ayse = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
    document(QStringLiteral("Sağlık raporu"), at(today.addDays(5)));
    const qint64 talep = visit(ayse, at(today.addDays(1), QTime(10, 0)));
    AgendaScreen* screen = open();

    // Has to be in place before the tap, so that the opened address is recorded here.
    UrlRecorder urls;
    tap(screen, rowOf(screen, QStringLiteral("Sağlık raporu")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return urls.urls().size() == 1; }));
    EXPECT_EQ(urls.urls().first().toLocalFile(),
              documentsDir() + QStringLiteral("/Sağlık raporu.pdf"));

    // The local agenda opens the request's detail page. The client logged in to the office server
    // in the other test file gets the technician's task view for such a tile.
    tap(screen, rowOf(screen, QStringLiteral("Kombi")));
    EXPECT_NE(qobject_cast<ServisTalebiDetailScreen*>(stack->top()), nullptr) << talep;
}

TEST_F(AgendaScreenTest, AWriteElsewhereOnThisMachineReloadsTheList)
{
    AgendaScreen* screen = open();
    // Stored without touching the screen and without calling load(), so the row can appear only if
    // the screen reloads by itself on the change.
    task(QStringLiteral("Başka ekrandan"), at(today.addDays(2)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rowOf(screen, QStringLiteral("Başka ekrandan")) != -1; }));
}

// A big agenda lays its rows out a batch per turn: a change of the persons redraws it where it
// was scrolled, also past its first batch.
TEST_F(AgendaScreenTest, AChangeOfThePersonsKeepsABigAgendaWhereItWasScrolled)
{
    for (int i = 0; i < 450; ++i) {
        // Spreads the tasks over 20 days: i = 0 falls on tomorrow, i = 19 on the twentieth day,
        // and i = 20 on tomorrow again, giving 22 or 23 tasks a day.
        task(QStringLiteral("Görev %1").arg(i), at(today.addDays(1 + i % 20)));
    }
    AgendaScreen* screen = open();
    QScrollBar* bar = screen->list()->verticalScrollBar();
    constexpr int kPlace = 25000;
    // A scroll bar clamps its value to its maximum, which grows as the batches are laid out.
    // Setting 25000 before the range has passed it would leave the list higher up.
    ASSERT_TRUE(QTest::qWaitFor([bar] { return bar->maximum() > kPlace; }));
    bar->setValue(kPlace);

    // Only the signal is sent and no person is altered, which is enough to make the screen redraw
    // its tiles.
    emit state->changed();

    EXPECT_TRUE(QTest::qWaitFor([bar] { return bar->value() == kPlace; }));
    // The place may be reached and then lost again while later batches are laid out, so it is
    // checked once more after a pause.
    QTest::qWait(100);
    EXPECT_EQ(bar->value(), kPlace);
}

TEST_F(AgendaScreenTest, TheAgendaDestinationOpensTheAgenda)
{
    const auto destination =
        NavigationTable::find(NavigationTable::sidebarGroups(true, true), QStringLiteral("ajanda"));
    ASSERT_TRUE(destination.has_value());
    // The page is built without a parent, so the test owns it. As a local it is destroyed before
    // the fixture's state, which it was built on.
    std::unique_ptr<QWidget> page(DestinationPages::build(*destination, state.get()));
    EXPECT_NE(qobject_cast<AgendaScreen*>(page.get()), nullptr);
}

}  // namespace
