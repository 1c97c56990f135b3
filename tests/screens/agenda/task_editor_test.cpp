/*
 * Drives the task editor dialog through its named child widgets and checks the answer it leaves
 * behind, a variant that holds a task to store, a request to delete one, or nothing. A test gets
 * an editor from edit(), changes it by typing, clicking or calling its pick methods, and calls
 * saved() where a save is expected to succeed. The day and time pickers are dialogs of their own,
 * so a ModalDriver has to be in place before the click or call that opens one. The assignee
 * drop-down is covered by a table of cases, the rest by single tests.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include "screens/agenda/agenda_fixture.h"
#include "screens/agenda/task_editor.h"
#include "screens/shell/screen_shot.h"
#include "widgets/settings_row.h"

namespace {

// The editor on its own, as the agenda shows it, driven by its controls' names.
class TaskEditorTest : public AgendaFixture {
protected:
    void SetUp() override
    {
        // The window is the parent of each editor, so it goes on screen before edit() opens one
        // and waits for it to be exposed.
        AgendaFixture::SetUp();
        window.show();
    }
    // Opens an editor on the given task, or on a new one for nullopt, and returns once it is on
    // screen. The fixture keeps ownership, so the pointer stays valid after the dialog has closed
    // and a test can open a second editor after the first.
    TaskEditor* edit(std::optional<TaskItem> task, QList<Employee> persons = {})
    {
        auto* editor = new TaskEditor(std::move(task), std::move(persons), &window);
        // The answer is read after the editor has closed, so closing must not delete it. Deletion
        // on close would also clash with the unique_ptr in m_editors, which deletes the editor at
        // the end.
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        m_editors.emplace_back(editor);
        // open() returns at once, unlike exec(), so the test itself can go on to drive the dialog.
        editor->open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        return editor;
    }
    // The id is set by hand because nothing is stored here; the assignee cases tell persons apart
    // by it.
    static Employee worker(qint64 id, const QString& name)
    {
        Employee employee(name, QStringLiteral("calisan"));
        employee.id = id;
        return employee;
    }
    // A task that looks already stored. The id 41 and the creation time 1234 are fixed so that a
    // save or deletion that replaced either of them would be noticed.
    static TaskItem existing(qint64 due, bool allDay)
    {
        TaskItem task(QStringLiteral("Teklif hazırla"), due);
        task.id = 41;
        task.allDay = allDay;
        task.note = QStringLiteral("Fiyatları sor");
        task.createdAt = 1234;
        return task;
    }
    static QString text(TaskEditor* editor, const char* name)
    {
        return findIn<QLabel>(editor, name)->text();
    }
    static QString reminderLine(TaskEditor* editor)
    {
        return findIn<SettingsRow>(editor, "taskRemind")->subtitle();
    }
    // Presses save and returns the task from the answer. Use it only where the save must go
    // through, since it expects the editor to close. When the answer holds something else, get_if
    // gives null, the expectation fails, and an empty task is returned so that the caller's checks
    // still run without following a null pointer.
    static TaskItem saved(TaskEditor* editor)
    {
        findIn<QPushButton>(editor, "taskSave")->click();
        EXPECT_FALSE(editor->isVisible());
        const auto* task = std::get_if<TaskItem>(&editor->answer());
        EXPECT_NE(task, nullptr);
        return task ? *task : TaskItem();
    }
    // Answers the next time picker with `time`.
    static ModalDriver timeAnswer(const QTime& time)
    {
        return ModalDriver([time](QWidget* dialog) {
            dialog->findChild<QTimeEdit*>(QStringLiteral("timeEdit"))->setTime(time);
            dialog->findChild<QPushButton*>(QStringLiteral("pickTimeButton"))->click();
        });
    }

    // A Qt parent deletes its children too, so the editors have to go before the window. Members
    // of a derived class are destroyed before those of its base, which gives that order.
    std::vector<std::unique_ptr<TaskEditor>> m_editors;
};

TEST_F(TaskEditorTest, ANewTaskIsForTodayAllDayWithTheReminderOn)
{
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    TaskEditor* editor = edit(std::nullopt, {worker(1, QStringLiteral("Usta Ali"))});
    EXPECT_EQ(text(editor, "taskEditorHeading"), QStringLiteral("Yeni Görev"));
    EXPECT_EQ(text(editor, "taskDayText"),
              turkish.toString(today, QStringLiteral("dd MMMM yyyy, dddd")));
    // The fixture's today is a Wednesday. This pins the Turkish day name itself, where the check
    // above only compares the editor with QLocale.
    EXPECT_TRUE(text(editor, "taskDayText").endsWith(QStringLiteral("Çarşamba")));
    EXPECT_EQ(text(editor, "taskTimeText"), QStringLiteral("Saat yok (gün boyu)"));
    EXPECT_EQ(reminderLine(editor), QStringLiteral("O gün sabah 09:00'da bildirim"));
    EXPECT_TRUE(findIn<SettingsRow>(editor, "taskRemind")->isChecked());
    // Looked up directly because a missing button is the expected result: a new task has nothing
    // to delete.
    EXPECT_EQ(editor->findChild<QPushButton*>(QStringLiteral("taskDelete")), nullptr);
    // The one worker handed over is what makes the drop-down exist; the dash is its entry for
    // nobody.
    EXPECT_EQ(findIn<QComboBox>(editor, "taskAssignee")->currentText(), QStringLiteral("—"));
    // Focus arrives through the event loop after the dialog is shown, so it is waited for.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return findIn<QLineEdit>(editor, "taskTitle")->hasFocus(); }));
    saveScreenShot(editor, QStringLiteral("agenda_editor_new"));

    // The spaces at both ends must be gone after the save, while the one between the words stays.
    typeText(findIn<QLineEdit>(editor, "taskTitle"), QStringLiteral("  Maaş öde  "));
    typeText(findIn<QPlainTextEdit>(editor, "taskNote"), QStringLiteral(" Kerim "));
    const TaskItem task = saved(editor);
    EXPECT_EQ(task.id, std::nullopt);
    EXPECT_EQ(task.title, QStringLiteral("Maaş öde"));
    EXPECT_EQ(task.note, QStringLiteral("Kerim"));
    // The 09:00 of the reminder line does not reach due: an all-day task carries just the day.
    EXPECT_EQ(task.due, at(today));
    EXPECT_TRUE(task.allDay);
    EXPECT_TRUE(task.remind);
    EXPECT_FALSE(task.done);
    EXPECT_EQ(task.doneAt, std::nullopt);
    EXPECT_EQ(task.assignedTo, std::nullopt);
    // A new task is stamped with the fixture clock's time, whereas an existing one keeps its own,
    // as the 1234 checks further down show.
    EXPECT_EQ(task.createdAt, clock->now());
}

// Opens the picker twice, first through the row and accepted, then through pickTime() and
// cancelled. The saved due must hold the accepted 14:30 on the unchanged day.
TEST_F(TaskEditorTest, ChoosingATimeMakesTheTaskTimed)
{
    TaskEditor* editor = edit(std::nullopt);
    {
        // The picker starts at 09:00 while no time is chosen.
        ModalDriver picker([](QWidget* dialog) {
            auto* time = dialog->findChild<QTimeEdit*>(QStringLiteral("timeEdit"));
            EXPECT_EQ(time->time(), QTime(9, 0));
            time->setTime(QTime(14, 30));
            dialog->findChild<QPushButton*>(QStringLiteral("pickTimeButton"))->click();
        });
        // The driver has to exist before this click, because the checks right after it already
        // expect the picked time. The braces retire the driver before the next picker, which needs
        // a different answer.
        QTest::mouseClick(findIn<QWidget>(editor, "taskTimeRow"), Qt::LeftButton);
    }
    EXPECT_EQ(text(editor, "taskTimeText"), QStringLiteral("14:30"));
    EXPECT_EQ(reminderLine(editor), QStringLiteral("O saatte bildirim"));
    // The row offers either adding or removing a time, so the two controls swap once a time is
    // set.
    EXPECT_TRUE(findIn<QWidget>(editor, "taskTimeClear")->isVisible());
    EXPECT_FALSE(findIn<QWidget>(editor, "taskTimeAdd")->isVisible());
    {
        // Cancelling keeps the chosen time.
        ModalDriver cancel([](QWidget* dialog) {
            dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
        });
        editor->pickTime();
    }
    EXPECT_EQ(editor->time(), QTime(14, 30));
    typeText(findIn<QLineEdit>(editor, "taskTitle"), QStringLiteral("Toplantı"));
    const TaskItem task = saved(editor);
    EXPECT_FALSE(task.allDay);
    EXPECT_EQ(task.due, at(today, QTime(14, 30)));
}

TEST_F(TaskEditorTest, RemovingTheTimeMakesTheTaskAllDayAtMidnight)
{
    // A day other than today shows that the task's own day is kept; with today, a fall back to the
    // default of a new task would go unnoticed.
    const QDate day = today.addDays(4);
    TaskEditor* editor = edit(existing(at(day, QTime(16, 45)), false));
    EXPECT_EQ(text(editor, "taskTimeText"), QStringLiteral("16:45"));
    findIn<QAbstractButton>(editor, "taskTimeClear")->click();
    EXPECT_EQ(text(editor, "taskTimeText"), QStringLiteral("Saat yok (gün boyu)"));
    EXPECT_EQ(reminderLine(editor), QStringLiteral("O gün sabah 09:00'da bildirim"));
    const TaskItem task = saved(editor);
    EXPECT_TRUE(task.allDay);
    EXPECT_EQ(task.due, at(day));
    // Fields the user did not touch must come back as they were handed in.
    EXPECT_EQ(task.id, 41);
    EXPECT_EQ(task.createdAt, 1234);
    EXPECT_EQ(task.note, QStringLiteral("Fiyatları sor"));
}

TEST_F(TaskEditorTest, ABlankTitleKeepsTheSheetOpen)
{
    TaskEditor* editor = edit(std::nullopt);
    // Four spaces trim to an empty title, so the save is refused: the editor stays open and the
    // answer stays unset. saved() does not fit here, as it expects the editor to close.
    typeText(findIn<QLineEdit>(editor, "taskTitle"), QStringLiteral("    "));
    findIn<QPushButton>(editor, "taskSave")->click();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(editor->answer()));
}

TEST_F(TaskEditorTest, DismissingTheSheetAnswersNothing)
{
    TaskEditor* editor = edit(existing(at(today), true));
    // Escape rejects a QDialog. The answer must then still be monostate, so the caller can tell a
    // dismissal from a save even though a complete task was loaded.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(editor->answer()));
}

// One row of the assignee table: what the editor is opened with, what the drop-down must show
// then, what is picked, and whom the save must store.
struct AssigneeCase {
    // Used as the test name suffix, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    // The task's person, and whether the workers and a former worker are handed over.
    std::optional<qint64> assigned;
    bool offerPersons;
    // The item picked, if any; the person stored.
    std::optional<QString> pick;
    std::optional<qint64> expected;
    // The item the drop-down shows at first and its text; no drop-down when the text is null.
    int shownAtFirst;
    // UTF-8 text. When it is null, shownAtFirst is not compared.
    const char* shownText;
};

// A class of its own for the parameters, so that the plain TEST_F tests can go on using
// TaskEditorTest.
class TaskEditorAssigneeTest : public TaskEditorTest,
                               public ::testing::WithParamInterface<AssigneeCase> {};

TEST_P(TaskEditorAssigneeTest, TheDropDownKeepsOrClearsThePerson)
{
    const AssigneeCase& c = GetParam();
    TaskItem task = existing(at(today), true);
    task.assignedTo = c.assigned;
    QList<Employee> persons;
    if (c.offerPersons) {
        // His second argument differs from the "calisan" of worker(), so he is not on offer like
        // the other two and is listed only when the task is already his.
        Employee former(QStringLiteral("Eski Usta"), QStringLiteral("tedarikci"));
        former.id = 9;
        persons = {worker(7, QStringLiteral("Usta Ali")), worker(8, QStringLiteral("Veli Demir")),
                   former};
    }
    TaskEditor* editor = edit(task, persons);
    auto* box = editor->findChild<QComboBox*>(QStringLiteral("taskAssignee"));
    EXPECT_EQ(box != nullptr, c.shownText != nullptr);
    if (box) {
        EXPECT_EQ(box->currentIndex(), c.shownAtFirst);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shownText));
        EXPECT_EQ(box->itemText(0), QStringLiteral("—"));
        // He sits right behind the dash at index 1 when the task is assigned to 9, and findText
        // gives -1 otherwise. An empty optional compares unequal to 9, so the case without an
        // assignee expects -1 as well.
        EXPECT_EQ(box->findText(QStringLiteral("Eski Usta")), c.assigned == 9 ? 1 : -1);
    }
    if (c.pick) {
        ASSERT_NE(box, nullptr);
        const int index = box->findText(*c.pick);
        box->setCurrentIndex(index);
        // Setting the index from code does not emit activated, which QComboBox sends for a user's
        // choice, so it is emitted by hand to complete the pick.
        emit box->activated(index);
    }
    EXPECT_EQ(saved(editor).assignedTo, c.expected);
}

// The dash has index 0. With the two workers behind it, Veli Demir (8) opens at index 2, while an
// assignee who is not an offered worker, 9 or the unknown 42, gets an entry of his own at index 1.
// Without persons there is no drop-down, and the save must still return 8 and not clear an
// assignment it could not show.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaskEditorAssigneeTest,
    ::testing::Values(
        AssigneeCase{"DashClearsThePerson", 8, true, QStringLiteral("—"), std::nullopt, 2,
                     "Veli Demir"},
        AssigneeCase{"APersonIsChosen", std::nullopt, true, QStringLiteral("Usta Ali"), 7, 0, "—"},
        AssigneeCase{"AnUnlistedPersonStays", 42, true, std::nullopt, 42, 1, "Listede yok"},
        AssigneeCase{"AFormerWorkerStaysByName", 9, true, std::nullopt, 9, 1, "Eski Usta"},
        AssigneeCase{"AFormerWorkerGivesWayToAPick", 9, true, QStringLiteral("Usta Ali"), 7, 1,
                     "Eski Usta"},
        AssigneeCase{"NoPersonsKeepTheAssignment", 8, false, std::nullopt, 8, -1, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskEditorTest, ACompletedTaskStaysCompletedAndSilAnswersTheDeletion)
{
    TaskItem done = existing(at(today.addDays(-2), QTime(11, 0)), false);
    done.done = true;
    // The completion time differs from due and createdAt, so a save that filled it from either of
    // them would show.
    done.doneAt = at(today, QTime(8, 0));
    done.remind = false;
    done.assignedTo = 7;
    TaskEditor* editor = edit(done);
    EXPECT_EQ(text(editor, "taskEditorHeading"), QStringLiteral("Görevi Düzenle"));
    EXPECT_FALSE(findIn<SettingsRow>(editor, "taskRemind")->isChecked());
    saveScreenShot(editor, QStringLiteral("agenda_editor_existing"));
    const TaskItem kept = saved(editor);
    EXPECT_TRUE(kept.done);
    EXPECT_EQ(kept.doneAt, done.doneAt);
    EXPECT_FALSE(kept.remind);

    // A second editor on the same task, because the first one has already closed with its answer.
    TaskEditor* again = edit(done);
    findIn<QPushButton>(again, "taskDelete")->click();
    EXPECT_FALSE(again->isVisible());
    const auto* removal = std::get_if<DeleteSignal>(&again->answer());
    ASSERT_NE(removal, nullptr);
    // The deletion carries id, title, due and createdAt. The task was given a value other than the
    // default in each of the six fields checked at the end, so copying one of them along would
    // fail there.
    EXPECT_EQ(removal->id, 41);
    EXPECT_EQ(removal->title, done.title);
    EXPECT_EQ(removal->due, done.due);
    EXPECT_EQ(removal->createdAt, 1234);
    // Everything else at the record's defaults.
    EXPECT_TRUE(removal->allDay);
    EXPECT_TRUE(removal->remind);
    EXPECT_FALSE(removal->done);
    EXPECT_EQ(removal->doneAt, std::nullopt);
    EXPECT_TRUE(removal->note.isEmpty());
    EXPECT_EQ(removal->assignedTo, std::nullopt);
}

TEST_F(TaskEditorTest, TheReminderSwitchFollowsTheRow)
{
    TaskEditor* editor = edit(existing(at(today.addDays(1)), true));
    // The click lands on the row as a whole, which has to work the switch; the change must show in
    // the editor at once and in the saved task.
    QTest::mouseClick(findIn<SettingsRow>(editor, "taskRemind"), Qt::LeftButton);
    EXPECT_FALSE(editor->remind());
    EXPECT_FALSE(saved(editor).remind);
}

TEST_F(TaskEditorTest, ADayBeforeTheRangeOpensOnTheFirstDayAndStaysUntilAnotherIsPicked)
{
    const QDate old(2021, 6, 15);
    TaskEditor* editor = edit(existing(at(old), true));
    QDate shown;
    {
        ModalDriver picker([&](QWidget* dialog) {
            auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
            // Copied out because the calendar belongs to the picker, and the comparison is made
            // after that has closed.
            shown = calendar->selectedDate();
            EXPECT_EQ(calendar->minimumDate(), QDate(2024, 1, 1));
            EXPECT_EQ(calendar->maximumDate(), QDate(2030, 1, 1));
            // Confirmed without choosing a day. The calendar can only display 1 January 2024 for a
            // task of 15 June 2021, and that substitute must not be taken for a choice.
            dialog->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
        });
        QTest::mouseClick(findIn<QWidget>(editor, "taskDayRow"), Qt::LeftButton);
    }
    EXPECT_EQ(shown, QDate(2024, 1, 1));
    EXPECT_EQ(editor->day(), old);
    {
        ModalDriver picker([&](QWidget* dialog) {
            dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"))
                ->setSelectedDate(QDate(2025, 3, 20));
            dialog->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
        });
        // This time a day is really selected, so it replaces the old one and reaches the saved
        // due.
        editor->pickDay();
    }
    EXPECT_EQ(editor->day(), QDate(2025, 3, 20));
    EXPECT_EQ(saved(editor).due, at(QDate(2025, 3, 20)));
}

TEST_F(TaskEditorTest, TheFirstSelectableDayItselfCanBePicked)
{
    TaskEditor* editor = edit(existing(at(QDate(2021, 6, 15)), true));
    ModalDriver picker([&](QWidget* dialog) {
        auto* calendar = dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"));
        // The first day is already selected when the picker opens, so selecting it again would
        // change nothing. The clicked signal alone tells a deliberate choice of 1 January 2024
        // from the untouched display in the test above.
        emit calendar->clicked(calendar->selectedDate());
        dialog->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
    });
    editor->pickDay();
    EXPECT_EQ(editor->day(), QDate(2024, 1, 1));
}

}  // namespace
