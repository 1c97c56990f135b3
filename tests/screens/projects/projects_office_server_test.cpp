/*
 * Checks what a project manager and a worker get from the office when the list and the project
 * page work through a RemoteDataRepository. A test stores its rows through db(), then logInAs adds
 * an account, logs in over HTTP and makes the remote repository current, and after that the screen
 * is opened. The server shares this process's database, so db() also shows whether an action on
 * the client removed anything at the office. The absence of a control is tested by object name,
 * which tells a widget that was not built from one that is hidden.
 */
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "models/app_user.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/site_report.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/user_role.h"
#include "modules/department.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/projects_fixture.h"
#include "server/orvo_server.h"

namespace {

// The project screens on a client machine: the office server runs in this process on a free
// port and keeps this process's database; the client reaches it through a logged-in remote
// repository.
class ProjectsOfficeServerTest : public ProjectsFixture {
protected:
    void SetUp() override
    {
        ProjectsFixture::SetUp();
        OrvoServer::instance().start(0);
        // A server that did not start gives no port and ends up as 0, which the assertion catches
        // before an address is built from it. A fatal failure in SetUp also keeps the test body
        // from running.
        m_port = OrvoServer::instance().port().value_or(0);
        ASSERT_NE(m_port, 0);
    }
    void TearDown() override
    {
        // Stopped first, so that no request is served while the base fixtures are being torn down.
        OrvoServer::instance().stop();
        ProjectsFixture::TearDown();
    }

    void logInAs(const QString& username, const QString& role, std::optional<qint64> personId,
                 std::optional<QString> department = std::nullopt)
    {
        const QString pin = QStringLiteral("1234");
        // The hash is made from the username as well as the PIN, so the login below has to use the
        // same pair.
        AppUser user(username, AppUser::hashPinSecure(username, pin), role);
        user.employeeId = personId;
        user.department = department;
        db().activity().insertUser(user);
        auto remote = std::make_shared<RemoteDataRepository>(
            QStringLiteral("http://127.0.0.1:%1").arg(m_port));
        QCoro::waitFor(remote->login(username, pin));
        // If the office answers with another role, the assertion returns before setInstance and
        // the previous repository stays current.
        ASSERT_EQ(remote->role(), role);
        DataRepository::setInstance(remote);
    }

    Project managedBy(const QString& name, std::optional<qint64> manager)
    {
        Project p(name, std::nullopt);
        p.managerId = manager;
        return db().projects().insertProject(p);
    }

    // "Villa", managed by `manager`, with a cash income of 1000 and one site report.
    Project villaWithIncomeAndReport(qint64 manager)
    {
        const Project villa = managedBy(QStringLiteral("Villa"), manager);
        // The cash book goes in first because the entry needs its id. Entry and report get their
        // projectId after construction.
        const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        CashEntry income(book, 1000, true, QStringLiteral("Avans"));
        income.projectId = villa.id;
        db().cash().insertCash(income);
        SiteReport report(QStringLiteral("Villa"), 5000, QStringLiteral("Güneşli"),
                          {QStringLiteral("Ali")}, {});
        report.projectId = villa.id;
        db().site().insertSiteReport(report);
        return villa;
    }

private:
    quint16 m_port = 0;
};

// Villa and Okul carry the manager's person id and Depo another's, so two of the three names
// remain. Okul comes before Villa although it was inserted later.
TEST_F(ProjectsOfficeServerTest, AManagerSeesOnlyItsProjectsReadOnly)
{
    const qint64 me = person(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan"));
    const qint64 other = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
    managedBy(QStringLiteral("Villa"), me);
    managedBy(QStringLiteral("Depo"), other);
    managedBy(QStringLiteral("Okul"), me);
    logInAs(QStringLiteral("mehmet"), UserRole::projeMuduru, me);
    openList();

    ASSERT_TRUE(list->isReadOnly());
    EXPECT_EQ(shownNames(), (QStringList{"Okul", "Villa"}));
    // These controls must not exist at all for a read-only user; a hidden one would still be found
    // and fail the check.
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("proje-add-fab")), nullptr);
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("enterSelectionButton")), nullptr);
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("projectExportButton")), nullptr);
    EXPECT_EQ(list->findChild<QWidget*>(QStringLiteral("firstProjectButton")), nullptr);
    // No deletion from a client, swiped or not.
    list->swipeDelete(*list->proxy()->shown().first().id);
    // Both sides are checked: the client's list keeps its two rows and the office's database its
    // three, Depo included.
    EXPECT_EQ(shownNames().size(), 2);
    EXPECT_EQ(db().projects().getProjects().size(), 3);
}

TEST_F(ProjectsOfficeServerTest, AManagerWithoutProjectsIsToldSo)
{
    const qint64 me = person(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan"));
    // A project without a manager is stored, so the empty list comes from the manager's
    // restriction and not from an empty table.
    managedBy(QStringLiteral("Depo"), std::nullopt);
    logInAs(QStringLiteral("mehmet"), UserRole::projeMuduru, me);
    openList();
    EXPECT_TRUE(shownNames().isEmpty());
    EXPECT_TRUE(findIn<QWidget>(list, "projectsEmpty")->isVisible());
    bool told = false;
    // The sentence is looked for in the labels of the whole screen. findChildren also returns
    // hidden ones, so this proves the text is there, while the visible empty view is checked
    // above.
    for (QLabel* label : list->findChildren<QLabel*>()) {
        told = told || label->text() == QStringLiteral("Size atanmış bir proje bulunmuyor.");
    }
    EXPECT_TRUE(told);
}

TEST_F(ProjectsOfficeServerTest, AWorkerIsRefusedTheListWithTheOfficesReason)
{
    // openList waits for loading to end, so a refused request has to end the loading state as well
    // as leave an error behind.
    logInAs(QStringLiteral("isci"), UserRole::personel, std::nullopt);
    openList();
    EXPECT_EQ(list->errorText(),
              QStringLiteral("Exception: Bu bölüm sadece yetkiniz olan projeler içindir (403)"));
    EXPECT_TRUE(findIn<QWidget>(list, "projectsError")->isVisible());
}

TEST_F(ProjectsOfficeServerTest, TheManagersPageShowsTheOfficeFiguresOnly)
{
    const qint64 me = person(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan"));
    const Project villa = villaWithIncomeAndReport(me);
    const qint64 material = *db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kum"))).id;
    // A stock movement is stored for the project so that the missing material heading below means
    // something: the rows exist and are still not shown.
    StokHareket out(material, 100, StokHareketTuru::cikis, 2, {});
    out.projectId = villa.id;
    db().stock().insertStokHareket(out);
    // The santiye department is what lets this manager read the site reports; the next test logs
    // in without it and gets none.
    logInAs(QStringLiteral("mehmet"), UserRole::projeMuduru, me, Department::santiye);
    openList();

    list->openProject(list->proxy()->shown().first());
    auto* page = qobject_cast<ProjectScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(snack(), QString());
    EXPECT_EQ(page->findChild<QToolButton*>(QStringLiteral("projectMenuButton")), nullptr);
    // The office's summary and reports, nothing of this machine's own rows.
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("financialHeading")), nullptr);
    EXPECT_EQ(page->data().financials.income, 1000);
    // siteReports can be unset, which is different from holding an empty list, so it is tested
    // before it is dereferenced.
    ASSERT_TRUE(page->data().siteReports);
    EXPECT_EQ(page->data().siteReports->size(), 1);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("materialHeading")), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("pozRow")), nullptr);
    // The page's project id is the office's: no budget, money card, invoice or reminder of
    // this machine's file under it, although the office reports cash.
    for (const char* name : {"budgetCard", "collectionCard", "profitabilityHeading",
                             "deviationHeading", "reminderCard", "invoiceSection", "hakedisSection",
                             "applyTemplateButton", "saveTemplateButton"}) {
        EXPECT_EQ(page->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
    // Nothing here answers a dialog, so confirmDelete has to finish without asking, and the
    // project must still be stored afterwards.
    QCoro::waitFor(page->confirmDelete());
    EXPECT_EQ(db().projects().getProjects().size(), 1);
}

// Without the site department the office refuses the site reports: their section is left out,
// not shown as none, and the page shows the figures the office does give, with nothing to retry.
TEST_F(ProjectsOfficeServerTest, RefusedSiteReportsAreLeftOutAndThePageShowsItsFigures)
{
    const qint64 me = person(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan"));
    // The report is in the database here too. Its absence from the page therefore comes from the
    // refusal and not from a lack of data.
    villaWithIncomeAndReport(me);
    logInAs(QStringLiteral("mehmet"), UserRole::projeMuduru, me);
    openList();
    list->openProject(list->proxy()->shown().first());
    auto* page = qobject_cast<ProjectScreen*>(stack->top());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(snack(), QString());
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("projectHeader")), nullptr);
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("financialHeading")), nullptr);
    EXPECT_EQ(page->data().financials.income, 1000);
    // Unset rather than empty: the page needs this difference to leave the section out instead of
    // saying that there are no reports.
    EXPECT_FALSE(page->data().siteReports);
    for (const char* name : {"reportsHeading", "noReports", "reportCards", "projectRetry"}) {
        EXPECT_EQ(page->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    }
}

}  // namespace
