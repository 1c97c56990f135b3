#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include "data/remote_file_cache.h"
#include "screens/personal_docs/docs_fixture.h"
#include "screens/personal_docs/stamped_copy_sheet.h"
#include "server/orvo_server.h"
#include "services/pdf_service.h"
#include "support/modal_driver.h"
#include "support/office_login.h"

// The folder on a client machine: the office server runs in this process on a free port and
// keeps this process's database and files; the client reaches it through a logged-in remote
// repository and its download cache.
class EmployeeDocsOfficeServerTest : public DocsFixture {
protected:
    void SetUp() override
    {
        DocsFixture::SetUp();
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        ASSERT_TRUE(AppState::isRemote());
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        DocsFixture::TearDown();
    }

    // The client's downloaded copy of the document, if it has one.
    static std::optional<QString> downloaded(const DocumentRecord& document)
    {
        return RemoteFileCache::find(RemoteFileCache::documentName(document));
    }
};

TEST_F(EmployeeDocsOfficeServerTest, ShareStampAndZipUseTheDownloadedCopy)
{
    const Employee person = addPerson(QStringLiteral("Ayşe Yılmaz"));
    const DocumentRecord stored =
        addDocument(person, QStringLiteral("Muayene"), QStringLiteral("Periyodik Muayene"), 2);
    open(person);
    ASSERT_EQ(screen->documents().size(), 1);
    const DocumentRecord document = screen->documents().first();

    QCoro::waitFor(screen->runAction(QStringLiteral("share"), document));
    const std::optional<QString> copy = downloaded(stored);
    ASSERT_TRUE(copy.has_value());
    EXPECT_NE(*copy, stored.filePath);
    EXPECT_EQ(PdfService::readFile(*copy), PdfService::readFile(stored.filePath));
    ASSERT_EQ(channels->share.shared.size(), 1);
    EXPECT_EQ(channels->share.shared.first().value(QStringLiteral("paths")).toStringList(),
              QStringList{*copy});

    // The stamp reads the copy: with the office's file gone it still works.
    QFile::remove(stored.filePath);
    {
        ModalDriver driver([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
        QCoro::waitFor(screen->runAction(QStringLiteral("stamp"), document));
    }
    EXPECT_TRUE(snack().isEmpty()) << snack().toStdString();
    ASSERT_EQ(outputs().size(), 1);
    EXPECT_TRUE(outputs().first().startsWith(QStringLiteral("Damgali_")));

    QCoro::waitFor(screen->zipAll());
    ASSERT_EQ(channels->share.shared.size(), 2);
    const QString zip =
        channels->share.shared.last().value(QStringLiteral("paths")).toStringList().value(0);
    EXPECT_EQ(zipEntries(zip), QStringList{QFileInfo(stored.filePath).fileName()});
}

TEST_F(EmployeeDocsOfficeServerTest, AClientIsNotOfferedVersionsMovingOrTrash)
{
    const Employee person = addPerson(QStringLiteral("Ali Veli"));
    addDocument(person, QStringLiteral("Bordro"), QStringLiteral("Bordro"));
    open(person);
    EXPECT_EQ(
        menuEntries(0),
        (QStringList{QStringLiteral("open:Aç"), QStringLiteral("share:Paylaş"),
                     QStringLiteral("print:Yazdır"), QStringLiteral("printDirect:Doğrudan Yazdır"),
                     QStringLiteral("stamp:Damgala")}));

    // Asked anyway, the local-only actions change nothing.
    ModalDriver driver([](QWidget* modal) { static_cast<QDialog*>(modal)->accept(); });
    QCoro::waitFor(screen->runAction(QStringLiteral("delete"), screen->documents().first()));
    EXPECT_TRUE(driver.seen().isEmpty());
    EXPECT_TRUE(db().documents().getTrash().isEmpty());
}
