/*
 * Runs the agenda against an office server in the same process, so a test can act as a client
 * through the screen and then look straight into the office's database with db(). SetUp stores a
 * customer and a technician, logs in as that technician and only then builds the AppState the
 * screens work on. One test saves a task through the editor and follows it to the stored row, the
 * pending reminder and the listed tile. The other stores a visit and opens its tile.
 */
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "screens/agenda/agenda_fixture.h"
#include "screens/servis/servis_gorev_detay_screen.h"
#include "server/orvo_server.h"
#include "support/office_login.h"

namespace {

// The agenda of a client logged in to the real office server of this process; the office's
// database is this process's database, the reminders are the client's.
class AgendaOfficeServerTest : public AgendaFixture {
protected:
    void SetUp() override
    {
        AgendaFixture::SetUp();
        ayse = person(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        usta = person(QStringLiteral("Usta Ali"));
        ASSERT_TRUE(logInToOffice(QStringLiteral("ali"), QStringLiteral("patron"), usta));
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the pages go before the AppState they were built on, then the
        // server stops, and the base fixture is torn down last.
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        AgendaFixture::TearDown();
    }

    qint64 ayse = 0;
    qint64 usta = 0;
};

TEST_F(AgendaOfficeServerTest, ANewTaskIsStoredOnTheOfficeAndItsReminderRingsHere)
{
    AgendaScreen* screen = open();
    ASSERT_TRUE(DataRepository::instance()->isRemote());
    screen->openEditor(std::nullopt);
    TaskEditor* editor = screen->editor();
    ASSERT_NE(editor, nullptr);
    typeText(findIn<QLineEdit>(editor, "taskTitle"), QStringLiteral("Şantiye ziyareti"));
    {
        ModalDriver picker([&](QWidget* dialog) {
            dialog->findChild<QCalendarWidget*>(QStringLiteral("calendar"))
                ->setSelectedDate(today.addDays(1));
            dialog->findChild<QPushButton*>(QStringLiteral("pickButton"))->click();
        });
        editor->pickDay();
    }
    findIn<QPushButton>(editor, "taskSave")->click();

    ASSERT_TRUE(QTest::qWaitFor([&] { return db().tasks().getTasks().size() == 1; }));
    const TaskItem stored = db().tasks().getTasks().first();
    EXPECT_EQ(stored.title, QStringLiteral("Şantiye ziyareti"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return notifier->pending().size() == 1; }));
    // A task's reminder id is the task id plus 500000, so task 1 rings as 500001. No time was
    // picked, hence 09:00 on the chosen day.
    EXPECT_EQ(notifier->pending().first().id, *stored.id + 500000);
    EXPECT_EQ(notifier->pending().first().at.toMSecsSinceEpoch(),
              at(today.addDays(1), QTime(9, 0)));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return rowOf(screen, QStringLiteral("Şantiye ziyareti")) != -1; }));
}

TEST_F(AgendaOfficeServerTest, AServiceTileOpensTheTechniciansTaskView)
{
    visit(ayse, at(today.addDays(1), QTime(9, 0)), usta);
    AgendaScreen* screen = open();
    const int row = rowOf(screen, QStringLiteral("Kombi"));
    ASSERT_NE(row, -1);
    EXPECT_EQ(rowText(screen, row, AgendaListModel::SecondLineRole),
              QStringLiteral("Ayşe Kaya · Usta Ali"));
    tap(screen, row);
    EXPECT_NE(qobject_cast<ServisGorevDetayScreen*>(stack->top()), nullptr);
}

}  // namespace
