/*
 * Runs the person directory as a client of an office server: the screen works through a remote
 * repository over HTTP on the loopback address, while db() still reaches the office's data
 * directly. Tests can therefore prepare and check the office side and compare it with what the
 * client shows. The order matters: the server starts in SetUp, logInAs then replaces the data
 * repository, and open comes after it so that the screen reads through the server. The cases show
 * what depends on the account's role, namely the phone on a tile and the right to delete.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "models/app_user.h"
#include "models/user_role.h"
#include "screens/persons/employee_editor.h"
#include "screens/persons/persons_fixture.h"
#include "server/orvo_server.h"
#include "support/modal_driver.h"

namespace {

// The directory on a client machine: the office server runs in this process on a free port and
// keeps this process's database, the client reaches it through a logged-in remote repository.
class EmployeesOfficeServerTest : public PersonsFixture {
protected:
    void SetUp() override
    {
        PersonsFixture::SetUp();
        // Port 0 lets the system choose a free port, so the real number has to be asked for
        // afterwards. A 0 left here means that the server gave no port, and the assertion stops
        // the set-up.
        OrvoServer::instance().start(0);
        m_port = OrvoServer::instance().port().value_or(0);
        ASSERT_NE(m_port, 0);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the server stops before the fixture it works on is taken down.
        OrvoServer::instance().stop();
        PersonsFixture::TearDown();
    }

    // Makes an account of that role on the office and makes the client its logged-in user.
    void logInAs(const QString& username, const QString& role)
    {
        const QString pin = QStringLiteral("1234");
        // The account is written straight into the office's database. Its hash is made from the
        // user name together with the PIN, so the login below must use the same pair.
        db().activity().insertUser(AppUser(username, AppUser::hashPinSecure(username, pin), role));
        auto remote = std::make_shared<RemoteDataRepository>(
            QStringLiteral("http://127.0.0.1:%1").arg(m_port));
        QCoro::waitFor(remote->login(username, pin));
        // The role held after the login is compared with the one stored, so a test cannot go on
        // under the wrong rights.
        ASSERT_EQ(remote->role(), role);
        // The repository is swapped in only once the login is through. Call this before open, or
        // the directory would read without the server.
        DataRepository::setInstance(remote);
        ASSERT_TRUE(AppState::isRemote());
    }

    // The subtitle line the tile of that person shows.
    QString tileSubtitle(const QString& name) const
    {
        // Column 0 holds the name and column 1 the subtitle of the same row.
        for (int row = 0; row < screen->model()->rowCount(); ++row) {
            if (screen->model()->index(row, 0).data().toString() == name) {
                return screen->model()->index(row, 1).data().toString();
            }
        }
        // The failure has to be recorded here, because the empty string returned next is also the
        // expected subtitle for "personel" and would pass unnoticed.
        ADD_FAILURE() << "no tile for " << name.toStdString();
        return {};
    }

private:
    quint16 m_port = 0;
};

struct RoleCase {
    const char* role;
    const char* subtitle;
};

class EmployeesOfficeServerRoleTest : public EmployeesOfficeServerTest,
                                      public ::testing::WithParamInterface<RoleCase> {};

TEST_P(EmployeesOfficeServerRoleTest, ThePhoneOnTheTileIsTheOwnersOnly)
{
    // The person is stored directly at the office, so both roles look at the same record with the
    // same number.
    addPerson(QStringLiteral("Ali Veli"), QStringLiteral("calisan"),
              QStringLiteral("0532 111 22 33"));
    logInAs(QStringLiteral("kullanici"), QString::fromLatin1(GetParam().role));
    open();
    ASSERT_EQ(shownNames(), QStringList{QStringLiteral("Ali Veli")});
    EXPECT_EQ(tileSubtitle(QStringLiteral("Ali Veli")), QString::fromUtf8(GetParam().subtitle));
    // The office keeps the number whoever looks.
    EXPECT_EQ(db().persons().getEmployees().value(0).phone, QStringLiteral("0532 111 22 33"));
}

// The owner's tile carries the number and the other role's is empty, although the name is listed
// for both.
INSTANTIATE_TEST_SUITE_P(Roles, EmployeesOfficeServerRoleTest,
                         ::testing::Values(RoleCase{"patron", "0532 111 22 33"},
                                           RoleCase{"personel", ""}));

// The office sorts its person list by the Turkish alphabet; the client shows it so.
TEST_F(EmployeesOfficeServerTest, TheOfficesPersonListComesInTheTurkishAlphabetsOrder)
{
    // The names are stored out of order, so a right result cannot come from the order of
    // insertion.
    addNamesInTurkishOrderShuffled();
    logInAs(QStringLiteral("patron"), UserRole::patron);
    open();
    EXPECT_EQ(shownNames(), namesInTurkishOrder());
}

TEST_F(EmployeesOfficeServerTest, ANonOwnersDeletionIsRefusedByTheOffice)
{
    addPerson(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("calisan"),
              QStringLiteral("0533 222 33 44"));
    logInAs(QStringLiteral("isci"), UserRole::personel);
    open();
    // Guards the call to first() below, which must not be used on an empty list.
    ASSERT_EQ(state->employees().size(), 1);
    // Presses "Sil" and leaves the loop at once, since the click ends the question and the
    // remaining buttons need no look.
    ModalDriver driver([](QWidget* dialog) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Sil")) {
                button->click();
                return;
            }
        }
    });
    QCoro::waitFor(screen->confirmDelete(state->employees().first()));
    // The question was asked and answered with yes, so the refusal comes from the office's answer:
    // 403 is the HTTP status for a forbidden request. The person must remain both in the database
    // and in the client's list.
    EXPECT_FALSE(driver.seen().isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Kişi silinemedi (403)"));
    EXPECT_EQ(db().persons().getEmployees().size(), 1);
    EXPECT_EQ(shownNames(), QStringList{QStringLiteral("Ayşe Yılmaz")});
}

TEST_F(EmployeesOfficeServerTest, TheOwnersNewPersonLandsInTheOfficeDatabase)
{
    logInAs(QStringLiteral("patron"), UserRole::patron);
    open();
    screen->openEditor(std::nullopt);
    auto* editor = qobject_cast<EmployeeEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    typeText(findIn<QLineEdit>(editor, "nameField"), QStringLiteral("Şükrü Çelik"));
    typeText(findIn<QLineEdit>(editor, "phoneField"), QStringLiteral("0532 111 22 33"));
    const QPointer<EmployeeEditor> alive(editor);
    QTest::mouseClick(findIn<QAbstractButton>(editor, "saveButton"), Qt::LeftButton);
    // The save travels over HTTP, so the wait has to keep the event loop running. The editor may
    // vanish meanwhile, which the QPointer reports.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive || !alive->isSaving(); }));

    // Read directly from the office's database, so this does not depend on what the client
    // believes it has sent.
    const QList<Employee> stored = db().persons().getEmployees();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().fullName, QStringLiteral("Şükrü Çelik"));
    EXPECT_EQ(stored.first().phone, QStringLiteral("0532 111 22 33"));
    EXPECT_EQ(stored.first().role, QStringLiteral("calisan"));
    // The client's list is the office's, read back through the server.
    EXPECT_EQ(state->employees(), stored);
    EXPECT_EQ(stack->top(), screen.data());
    EXPECT_EQ(tileSubtitle(QStringLiteral("Şükrü Çelik")), QStringLiteral("0532 111 22 33"));
}

}  // namespace
