/*
 * Checks what the fleet screens and the search do once the program is logged in to an office
 * server. Rows are first written straight to the database, then becomeClient logs in, and then the
 * AppState is loaded and the screens are opened. Server and client share one process and one
 * database, so a test can compare what the client shows with what is stored.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "models/user_role.h"
#include "screens/filo/filo_fixture.h"
#include "screens/filo/vehicle_editor.h"
#include "screens/search/search_screen.h"
#include "server/orvo_server.h"
#include "support/office_login.h"

namespace {

// The fleet screens on a client machine: the office server runs in this process on a free port
// and keeps this process's database, whose persons the client's AppState reads from there.
class FiloOfficeServerTest : public FiloFixture {
protected:
    void TearDown() override
    {
        // The server is a single instance that would outlive the test, and it works on the
        // database, so it stops before the base class tears down.
        OrvoServer::instance().stop();
        FiloFixture::TearDown();
    }
    // A failed login ends this helper but not the test that called it.
    void becomeClient() { ASSERT_TRUE(logInToOffice(QStringLiteral("patron"), UserRole::patron)); }
};

TEST_F(FiloOfficeServerTest, AClientShowsNoDriverAnywhereAndKeepsTheStoredOne)
{
    const qint64 driver = person(QStringLiteral("Mehmet Usta"));
    const Vehicle v = vehicle(QStringLiteral("34 ABC 123"), VehicleType::arac, {}, {},
                              QStringLiteral("Ford Transit"), driver);
    becomeClient();
    VehiclesScreen* list = openList();
    // The driver is known to the client's state, so the missing name below is not the result of a
    // person who could not be found.
    ASSERT_TRUE(state->employeeById(driver).has_value());
    EXPECT_EQ(list->proxy()->index(0, 1).data().toString(), QStringLiteral("Ford Transit"));
    ASSERT_EQ(list->csvRows().size(), 1);
    EXPECT_EQ(list->csvRows().first().at(3), QString());

    list->openVehicle(v);
    auto* page = qobject_cast<VehicleScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    EXPECT_FALSE(findIn<QLabel>(page, "vehicleDriverLabel")->isVisible());

    trigger(page, "vehicleEditAction");
    auto* editor = qobject_cast<VehicleEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // There is no field for the driver on a client, so the save has to carry the stored id over
    // from the record.
    EXPECT_EQ(editor->findChild<QComboBox*>(QStringLiteral("vehicleDriverChoice")), nullptr);
    // Typed after the stored brand. The changed text proves that the save wrote the record, which
    // gives the check on the kept driver its meaning.
    typeText(findIn<QLineEdit>(editor, "vehicleBrandField"), QStringLiteral(" 2020"));
    findIn<QPushButton>(editor, "saveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == page; }));
    const Vehicle after = *fleet().getVehicle(*v.id);
    EXPECT_EQ(after.brandModel, QStringLiteral("Ford Transit 2020"));
    EXPECT_EQ(after.assignedDriverId, driver);
}

TEST_F(FiloOfficeServerTest, AClientsSearchFindsItsOwnVehicleAndOpensItsPage)
{
    vehicle(QStringLiteral("34 ABC 123"), VehicleType::arac, {}, {}, QStringLiteral("Ford"));
    becomeClient();
    QCoro::waitFor(state->load());
    auto* search = new SearchScreen(*state);
    push(search);
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->isLoaded(); }));
    // Asked in small letters for a name stored in capitals: the search must ignore case.
    search->search(QStringLiteral("34 abc"));
    // Asked again when the vehicles arrive, if they come after the question.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->othersLoaded() && !search->isSearching(); }));
    ASSERT_EQ(search->otherResults().size(), 1);
    EXPECT_EQ(search->otherResults().first().kind, GlobalSearchKind::filo);
    // Takes a position in otherResults, which was just checked to hold a single result.
    search->openOther(0);
    auto* page = qobject_cast<VehicleScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->vehicle().name, QStringLiteral("34 ABC 123"));
}

}  // namespace
