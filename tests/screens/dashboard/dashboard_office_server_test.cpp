/*
 * Runs the dashboard as a client of an office server started in the same process, and checks both
 * the figures it shows and what happens once the server is gone. Each test first stores what it
 * needs straight in the database, then open() loads the state and shows the page. The failure
 * tests stop the server only after the page has loaded, so the error comes from the next request:
 * fetching a tile's file, or reading the page again. The login has to come after the base SetUp,
 * which installs the local repository.
 */
#include <QFile>
#include <QLabel>
#include <QTest>

#include <QCoroTask>

#include "data/remote_file_cache.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/expiry_tile.h"
#include "screens/dashboard/module_section.h"
#include "screens/dashboard/module_tile.h"
#include "screens/dashboard/modules_grid.h"
#include "server/orvo_server.h"
#include "services/storage_service.h"
#include "support/url_recorder.h"
#include "support/office_login.h"
#include "widgets/snack_bar.h"

// The dashboard of a client logged in to the real office server of this process. The office's
// database is this process's database, so what the office holds is stored here.
class DashboardOfficeServerTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        // The base made its state before the login; this one takes its place so that it starts out
        // as the logged-in client's.
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        // Some tests have stopped the server already, so stop() must bear a second call. It comes
        // before the base takes down the state and the repository.
        OrvoServer::instance().stop();
        DashboardFixture::TearDown();
    }

    DashboardScreen* open()
    {
        // The page is built on a state that has finished loading, so the persons are there when it
        // first reads.
        QCoro::waitFor(state->load());
        auto* screen = new DashboardScreen(*state);
        // The agenda tile is looked up in the modules grid, so the modules must not be hidden.
        screen->setHideModules(false);
        show(screen, 700);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }
};

TEST_F(DashboardOfficeServerTest, CountsTilesAndAgendaComeFromTheOfficeAndATileOpensTheCopy)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 ali =
        *db.persons().insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan"))).id;
    const QByteArray pdf = QByteArrayLiteral("%PDF-1.4\n% ofis belgesi\n%%EOF\n");
    const QString officePath = StorageService::saveDocument(pdf, ali, QStringLiteral("muayene"));
    // Expires one day (86400000 ms) from now, near enough for the page to give it an expiry tile,
    // which the test clicks.
    db.documents().insertDocument(DocumentRecord(
        QStringLiteral("Muayene"), officePath, QStringLiteral("Periyodik Muayene"),
        QStringLiteral("muayene.pdf"), QString(), 1, std::nullopt, Clock::nowMs() + 86400000, ali));
    // Two days overdue and the only task stored, hence the count of 1 expected on the agenda tile.
    TaskItem late;
    late.title = QStringLiteral("Gecikmiş iş");
    late.due = Clock::nowMs() - 2 * 86400000;
    db.tasks().insertTask(late);

    DashboardScreen* screen = open();
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("heroPersonCount"))->text(), "1");
    EXPECT_EQ(screen->findChild<QLabel*>(QStringLiteral("heroDocumentCount"))->text(), "1");
    ModuleTile* agenda = nullptr;
    for (ModuleSection* section : screen->modulesGrid()->sections()) {
        for (ModuleTile* tile : section->tiles()) {
            // Keeps the tile found so far unless this one matches, so agenda stays null when no
            // section has it.
            agenda = tile->label() == QStringLiteral("Ajanda") ? tile : agenda;
        }
    }
    ASSERT_NE(agenda, nullptr);
    // open() waits for the page, not for this count, so it gets a wait of its own.
    EXPECT_TRUE(QTest::qWaitFor([agenda] { return agenda->count() == 1; }));

    UrlRecorder opened;
    auto* tile = screen->findChild<ExpiryTile*>();
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&opened] { return !opened.urls().isEmpty(); }));
    const QString copy = opened.urls().first().toLocalFile();
    // Client and office share one disk here, so the folder is what proves that the fetched copy
    // was opened and not the office's own file.
    EXPECT_TRUE(copy.startsWith(RemoteFileCache::folder())) << copy.toStdString();
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), pdf);
}

TEST_F(DashboardOfficeServerTest, ATileWhoseCopyCannotBeFetchedSaysWhy)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 ali =
        *db.persons().insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan"))).id;
    const QString officePath = StorageService::saveDocument(QByteArrayLiteral("%PDF-1.4\n%%EOF\n"),
                                                            ali, QStringLiteral("muayene"));
    db.documents().insertDocument(DocumentRecord(
        QStringLiteral("Muayene"), officePath, QStringLiteral("Periyodik Muayene"),
        QStringLiteral("muayene.pdf"), QString(), 1, std::nullopt, Clock::nowMs() + 86400000, ali));
    DashboardScreen* screen = open();
    auto* tile = screen->findChild<ExpiryTile*>();
    ASSERT_NE(tile, nullptr);

    // The tile is already on the page but its file has not been asked for, so the click is the
    // first to meet the stopped server.
    OrvoServer::instance().stop();
    UrlRecorder opened;
    QTest::mouseClick(tile, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([tile] { return SnackBar::current(tile) != nullptr; }, 15000));
    EXPECT_FALSE(SnackBar::current(tile)->text().isEmpty());
    // The message must come in place of opening something, not along with it.
    EXPECT_TRUE(opened.urls().isEmpty());
}

TEST_F(DashboardOfficeServerTest, UnreachableOfficeShowsTheReasonInsteadOfASpinner)
{
    DashboardScreen* screen = open();
    OrvoServer::instance().stop();
    // Makes the loaded page read again, this time with no server to answer.
    emit state->changed();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }, 15000));
    auto* error = screen->findChild<QLabel*>(QStringLiteral("dashboardError"));
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    EXPECT_FALSE(error->text().isEmpty());
}
