#include <QTest>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "screens/leave/leave_list_screen.h"
#include "screens/performance/performance_list_screen.h"
#include "screens/persons/person_detail_sheet.h"
#include "support/office_login.h"
#include "support/shell_test_environment.h"

namespace {

// The leave and performance areas on this machine alone and on a client of the office server
// of this process: a client has no way into either, the person sheet included.
class LeaveOnClientTest : public ShellTestEnvironment {
protected:
    void SetUp() override
    {
        ShellTestEnvironment::SetUp();
        worker = DatabaseHelper::instance().persons().insertEmployee(
            Employee(QStringLiteral("Can Usta"), QStringLiteral("calisan")));
    }
    bool sheetHasRow(const QString& title) const
    {
        PersonDetailSheet sheet(worker);
        return sheet.findChild<QWidget*>(QStringLiteral("destination_") + title) != nullptr;
    }

    Employee worker;
};

TEST_F(LeaveOnClientTest, AloneTheSidebarAndThePersonSheetOpenBothAreas)
{
    openShell();
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("izin")));
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("performans")));
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("izin")));
    EXPECT_TRUE(qobject_cast<LeaveListScreen*>(shell->innerStack()->top()));
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("performans")));
    EXPECT_TRUE(qobject_cast<PerformanceListScreen*>(shell->innerStack()->top()));
    EXPECT_TRUE(sheetHasRow(QStringLiteral("İzin")));
    EXPECT_TRUE(sheetHasRow(QStringLiteral("Performans")));
}

TEST_F(LeaveOnClientTest, AClientHasNoWayIntoEitherArea)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    openShell();
    expectNoWayInto(QStringLiteral("izin"));
    expectNoWayInto(QStringLiteral("performans"));
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("puantaj")));
    // Asked by id all the same, neither list is built.
    EXPECT_EQ(qobject_cast<LeaveListScreen*>(built(QStringLiteral("izin")).get()), nullptr);
    EXPECT_EQ(qobject_cast<PerformanceListScreen*>(built(QStringLiteral("performans")).get()),
              nullptr);
    // The person sheet keeps the attendance row and drops both.
    EXPECT_TRUE(sheetHasRow(QStringLiteral("Puantaj")));
    EXPECT_FALSE(sheetHasRow(QStringLiteral("İzin")));
    EXPECT_FALSE(sheetHasRow(QStringLiteral("Performans")));
}

}  // namespace
