/*
 * Runs the quote list as a client of an office server started in the same process, to check what
 * each role may see and do. Test data goes straight into the database, then logInAs swaps the data
 * access for a remote one, and the page opened afterwards reads over HTTP. That order matters,
 * because the state is rebuilt at login.
 */
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/remote_data_repository.h"
#include "models/app_user.h"
#include "models/user_role.h"
#include "screens/teklif/teklif_fixture.h"
#include "screens/teklif/teklif_screen.h"
#include "server/orvo_server.h"
#include "support/file_fixture.h"
#include "widgets/record_table_model.h"

namespace {

// The quote list of a client logged in to the real office server of this process; the office's
// database is this process's database.
class TeklifOfficeServerTest : public TeklifFixture {
protected:
    void SetUp() override
    {
        TeklifFixture::SetUp();
        // Port 0 lets the system pick a free port, which is then read back; 0 from value_or means
        // the server is not listening.
        OrvoServer::instance().start(0);
        port = OrvoServer::instance().port().value_or(0);
        ASSERT_NE(port, 0);
    }
    void TearDown() override
    {
        // The widgets go first and the state after them, because the pages were built on that
        // state. The server stops only when neither can still ask it for something.
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        TeklifFixture::TearDown();
    }

    // Logs in as a user of `role` and makes the office the current data access.
    void logInAs(const QString& role)
    {
        db().activity().insertUser(AppUser(
            QStringLiteral("kullanici"),
            AppUser::hashPinSecure(QStringLiteral("kullanici"), QStringLiteral("1234")), role));
        auto remote =
            std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:%1").arg(port));
        QCoro::waitFor(remote->login(QStringLiteral("kullanici"), QStringLiteral("1234")));
        DataRepository::setInstance(remote);
        // The state is created anew after the instance is replaced, so that it starts out on the
        // remote data access.
        state = std::make_unique<AppState>();
    }
    TeklifScreen* open()
    {
        loadPersons();
        auto* screen = new TeklifScreen(*state);
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
        return screen;
    }

    quint16 port = 0;
};

TEST_F(TeklifOfficeServerTest, AUserOtherThanTheOwnerIsRefusedWithTheFullText)
{
    quote(customer(QStringLiteral("Ayşe Yılmaz")), 100);
    logInAs(UserRole::sef);
    TeklifScreen* screen = open();
    EXPECT_EQ(screen->errorText(),
              QStringLiteral("Exception: Bu bölüm sadece Patron içindir (403)"));
    EXPECT_TRUE(findIn<QWidget>(screen, "teklifError")->isVisible());
    EXPECT_EQ(screen->model()->rowCount(), 0);
    keepPicture("teklif_refused.png");
}

TEST_F(TeklifOfficeServerTest, TheOwnerReadsTheOfficesQuotesReadOnlyAndExportsThem)
{
    const qint64 ayse = customer(QStringLiteral("Ayşe Yılmaz"));
    quote(ayse, 1234.5, QDate(2026, 3, 5).startOfDay().toMSecsSinceEpoch());
    logInAs(UserRole::patron);
    TeklifScreen* screen = open();
    ASSERT_EQ(screen->errorText(), QString());
    ASSERT_EQ(screen->model()->rowCount(), 1);

    EXPECT_FALSE(findIn<QPushButton>(screen, "teklif-add-fab")->isVisible());
    // The selection button does not exist at all here, whereas the add button exists but is
    // hidden; findIn would not suit a missing widget.
    EXPECT_EQ(screen->findChild<QToolButton*>(QStringLiteral("enterSelectionButton")), nullptr);
    auto* list = findIn<QListView>(screen, "teklifList");
    EXPECT_EQ(openCardMenu(list, 0), nullptr);
    // A tap opens nothing.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(stack->top(), screen);

    findIn<QToolButton>(screen, "teklifExportButton")->click();
    // The file is written off the window's thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(saved.last()); }));
    ASSERT_EQ(saved.saved.size(), 1);
    // Only the end of the file is compared: the amount with two decimals and a comma, the date as
    // day, month and year, and the status text.
    EXPECT_TRUE(
        FileFixture::read(saved.last()).endsWith("Ayşe Yılmaz;1234,50;05.03.2026;Beklemede\n"));
}

}  // namespace
