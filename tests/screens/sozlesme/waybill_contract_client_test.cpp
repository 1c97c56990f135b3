/*
 * Follows one stored contract through two set-ups: the program on its own, then the same process
 * logged in to an office server. The fixture stores a person and a contract naming that person
 * before a shell exists; each test then opens the shell, loads the state and moves by sidebar id.
 * The second test logs in before the shell opens, and ends by saving through the editor and
 * reading the row back.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "models/user_role.h"
#include "screens/irsaliye/irsaliyeler_screen.h"
#include "screens/sozlesme/sozlesme_editor.h"
#include "screens/sozlesme/sozlesmeler_screen.h"
#include "support/office_login.h"
#include "support/shell_test_environment.h"
#include "widgets/record_table_model.h"

namespace {

// Waybills and contracts alone and on a client of the office server of this process, whose
// persons the client's app state reads from there: a client has no way into the waybills, and
// a contract there neither offers nor shows a counterparty.
class WaybillContractClientTest : public ShellTestEnvironment {
protected:
    // The person is inserted before the contract because the contract takes the new id. The
    // returned contract is kept, as the tests need its stored id.
    void SetUp() override
    {
        ShellTestEnvironment::SetUp();
        customer =
            *DatabaseHelper::instance()
                 .persons()
                 .insertEmployee(Employee(QStringLiteral("ABC İnşaat"), QStringLiteral("musteri")))
                 .id;
        Sozlesme sozlesme(QStringLiteral("Bakım"), SozlesmeTuru::bakim);
        sozlesme.employeeId = customer;
        contract = DatabaseHelper::instance().site().insertSozlesme(sozlesme);
    }
    // Returns only once the load has finished, so the pages opened next find the persons already
    // in the state.
    void openLoadedShell()
    {
        openShell();
        QCoro::waitFor(state->load());
    }
    // The contract list's second line for the stored contract, once read.
    QString contractLine()
    {
        // The contract list must be the top page. The null check returns by hand because an EXPECT
        // does not stop the method.
        auto* list = qobject_cast<SozlesmelerScreen*>(shell->innerStack()->top());
        EXPECT_NE(list, nullptr);
        if (!list) {
            return {};
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return !list->isLoading(); }));
        // Row 0 is enough, as the fixture stores a single contract.
        return list->model()->index(0, 1).data().toString();
    }

    qint64 customer = 0;
    Sozlesme contract;
};

TEST_F(WaybillContractClientTest, AloneBothAreasOpenAndTheCounterpartyShows)
{
    openLoadedShell();
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("irsaliye")));
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("irsaliye")));
    EXPECT_TRUE(qobject_cast<IrsaliyelerScreen*>(shell->innerStack()->top()));
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("sozlesme")));
    EXPECT_EQ(contractLine(), QStringLiteral("Bakım Sözleşmesi · ABC İnşaat"));
    SozlesmeEditor editor(*state, contract);
    auto* choice = editor.findChild<QComboBox*>(QStringLiteral("sozlesmeCariChoice"));
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->currentText(), QStringLiteral("ABC İnşaat"));
}

TEST_F(WaybillContractClientTest, AClientHasNoWayIntoWaybillsAndNoCounterparty)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), UserRole::patron));
    openLoadedShell();
    // The office's persons are there, under the ids a local row would name.
    ASSERT_TRUE(state->employeeById(customer).has_value());
    expectNoWayInto(QStringLiteral("irsaliye"));
    // The cast gives null for no page and for a page of another type, so either answer passes.
    EXPECT_EQ(qobject_cast<IrsaliyelerScreen*>(built(QStringLiteral("irsaliye")).get()), nullptr);

    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("sozlesme")));
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("sozlesme")));
    // The row still names the person, yet the line ends after the kind, without the separator.
    EXPECT_EQ(contractLine(), QStringLiteral("Bakım Sözleşmesi"));

    auto* editor = new SozlesmeEditor(*state, contract);
    shell->innerStack()->push(editor);
    EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("sozlesmeCariChoice")), nullptr);
    EXPECT_EQ(editor->findChild<QLabel*>(QStringLiteral("sozlesmeCariLabel")), nullptr);
    for (const QLabel* label : editor->findChildren<QLabel*>()) {
        EXPECT_FALSE(label->text().contains(QStringLiteral("ABC İnşaat")));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->projectsLoaded(); }));
    editor->findChild<QLineEdit*>(QStringLiteral("sozlesmeTitleField"))
        ->setText(QStringLiteral("Bakım 2027"));
    editor->findChild<QPushButton*>(QStringLiteral("barSaveButton"))->click();
    // Only the address is compared, so the editor may already be gone by then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shell->innerStack()->top() != editor; }));
    // The editor had no field for the counterparty, so a save that wrote only what it shows would
    // have cleared employeeId.
    const Sozlesme after = *DatabaseHelper::instance().site().getSozlesme(*contract.id);
    EXPECT_EQ(after.title, QStringLiteral("Bakım 2027"));
    // The stored counterparty stays as it was.
    EXPECT_EQ(after.employeeId, customer);
}

}  // namespace
