/*
 * Drives the archive page over a real database and page stack, checking which folders it shows and
 * where its taps lead. A test seeds documents with addDocument and then calls open, which loads
 * the state and pushes the page, so the seeding has to come first for the documents to count.
 * Pages that a click opens are picked up as the stack's current widget. The second fixture logs in
 * to an office server in the same process and replaces the state, so the same helpers then show
 * what a client sees.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include "screens/documents/archive_screen.h"
#include "screens/documents/category_docs_screen.h"
#include "screens/documents/folder_grid_model.h"
#include "screens/documents/inbox_screen.h"
#include "screens/search/search_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "server/orvo_server.h"
#include "services/storage_layout.h"
#include "support/file_fixture.h"
#include "support/recording_share_channel.h"
#include "support/url_recorder.h"
#include "support/office_login.h"
#include "utils/app_paths.h"
#include "screens/documents/folder_card_delegate.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/tap_row.h"

namespace {

// The archive over a real AppState and database.
class ArchiveScreenTest : public AppStatePageFixture {
protected:
    // A stored document with a real file behind it, in its person's folder as the intake
    // keeps them.
    DocumentRecord addDocument(const QString& title, const QString& type,
                               std::optional<qint64> personId, qint64 createdAt, int pages = 1)
    {
        // The counter keeps file names apart within a test: the first document gets belge_1.pdf,
        // the next belge_2.pdf, even if both have the same person and title. The folder follows
        // the person, and nullopt stands for a document nobody owns yet.
        const QString path = QDir(AppPaths::programDir())
                                 .filePath(StorageLayout::documentsFolder(personId) +
                                           QStringLiteral("/belge_%1.pdf").arg(++m_files));
        // The file is written before the row is inserted, so the stored path leads to a real file.
        // The client test compares its downloaded copy with these same bytes.
        FileFixture::write(path, QByteArrayLiteral("%PDF-1.4 deneme"));
        DocumentRecord document(title, path, type, QStringLiteral("toplu.pdf"), title, pages,
                                std::nullopt, std::nullopt, personId);
        // Small numbers from the caller replace the clock, so the order by age is fixed: in the
        // newest-first test 200 comes before 100.
        document.createdAt = createdAt;
        return db().documents().insertDocument(document);
    }
    void open()
    {
        QCoro::waitFor(state->load());
        screen = new ArchiveScreen(*state);
        push(screen);
    }
    // Flattens the model's rows into "type count" strings in row order, so one comparison checks
    // sorting and counts together: two invoices become "Fatura 2".
    QStringList folders() const
    {
        QStringList shown;
        for (const FolderGridModel::Folder& folder : screen->folders()->rows()) {
            shown.append(QStringLiteral("%1 %2").arg(folder.type).arg(folder.count));
        }
        return shown;
    }
    void clickFolder(int row)
    {
        // visualRect answers in viewport coordinates, which is why the click goes to the viewport
        // and not to the grid itself.
        const QRect cell = screen->grid()->visualRect(screen->folders()->index(row));
        QTest::mouseClick(screen->grid()->viewport(), Qt::LeftButton, {}, cell.center());
    }

    // Null until open has run; folders and clickFolder use it without a check, so they need open
    // first.
    ArchiveScreen* screen = nullptr;

private:
    int m_files = 0;
};

TEST_F(ArchiveScreenTest, FoldersByCountByNameOnTiesAndTheBannerCountsTheInbox)
{
    const Employee ali = db().persons().insertEmployee(
        Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // Five documents of four types: Fatura has two, the other three tie at one. Two of the five
    // have no person, which is the number the banner has to show.
    addDocument(QStringLiteral("Fatura 1"), QStringLiteral("Fatura"), ali.id, 1);
    addDocument(QStringLiteral("Fatura 2"), QStringLiteral("Fatura"), std::nullopt, 2);
    addDocument(QStringLiteral("Sözleşme"), QStringLiteral("Sözleşme"), ali.id, 3);
    addDocument(QStringLiteral("Bilinmeyen"), QStringLiteral("Belirsiz"), std::nullopt, 4);
    addDocument(QStringLiteral("Teklif"), QStringLiteral("İş Teklifi"), ali.id, 5);
    open();
    keepPicture("archive.png");

    // "Belirsiz" is a folder like any other; equal counts go by name, "İ" before "S".
    EXPECT_EQ(folders(),
              (QStringList{QStringLiteral("Fatura 2"), QStringLiteral("Belirsiz 1"),
                           QStringLiteral("İş Teklifi 1"), QStringLiteral("Sözleşme 1")}));
    EXPECT_TRUE(screen->inboxBanner()->isVisible());
    EXPECT_EQ(screen->bannerText()->text(), QStringLiteral("2 belge onay bekliyor"));

    // The banner opens the inbox, whose cards offer "Ata".
    emit screen->inboxBanner()->clicked();
    auto* inbox = qobject_cast<InboxScreen*>(stack->currentWidget());
    ASSERT_NE(inbox, nullptr);
    ASSERT_EQ(inbox->model()->rowCount(), 2);
    EXPECT_EQ(inbox->model()->index(0).data(CardListModel::ActionRole).toString(),
              QStringLiteral("Ata"));
    stack->closePage(inbox);

    // The last document of a type leaves for the trash: its folder goes with it.
    const DocumentRecord contract =
        db().documents().getDocumentsByType(QStringLiteral("Sözleşme")).first();
    // The move goes through the state and the test asks for no refresh, so the checks below also
    // show that the page follows the change by itself: four folders become three.
    QCoro::waitFor(state->moveToTrash(*contract.id));
    EXPECT_FALSE(folders().contains(QStringLiteral("Sözleşme 1")));
    EXPECT_EQ(screen->folders()->rowCount(), 3);
}

TEST_F(ArchiveScreenTest, TypesAreCompactTilesThatFillTheWidthInColumns)
{
    for (const char* type : {"Fatura", "Sözleşme", "İş Teklifi", "İSG Eğitimi", "Sağlık Raporu"}) {
        addDocument(QString::fromUtf8(type), QString::fromUtf8(type), std::nullopt, 1);
    }
    open();
    struct Case {
        int width;
        int columns;
    };
    for (const Case c : {Case{480, 2}, Case{1000, 4}, Case{1440, 6}}) {
        window.resize(c.width, 720);
        // The stack is given the window's size explicitly, and pending events run so that the grid
        // has laid out its tiles before their rectangles are read.
        stack->resize(window.size());
        QCoreApplication::processEvents();
        const QRect first = screen->grid()->visualRect(screen->folders()->index(0));
        const QRect second = screen->grid()->visualRect(screen->folders()->index(1));
        // Never a tall empty box: every tile is the same compact height.
        EXPECT_EQ(first.height(), ArchiveScreen::kTileHeight + FolderCardDelegate::kGap) << c.width;
        // Equal tops mean the second tile stands beside the first and not below it.
        EXPECT_EQ(second.top(), first.top())
            << c.width << " viewport " << screen->grid()->viewport()->width() << " cell "
            << first.width() << " spacing " << screen->grid()->spacing();
        // Integer division counts the whole cells that fit across: a viewport of 1000 with cells
        // of 250 gives 4, and a few pixels left over change nothing.
        EXPECT_EQ(screen->grid()->viewport()->width() / first.width(), c.columns) << c.width;
        if (c.width == 1440) {
            keepPicture("archive_wide.png");
        }
    }
}

TEST_F(ArchiveScreenTest, WithoutDocumentsThereAreNoFoldersAndImportNeedsAPerson)
{
    open();
    EXPECT_FALSE(screen->inboxBanner()->isVisible());
    EXPECT_TRUE(screen->findChild<QWidget*>(QStringLiteral("noFolders"))->isVisible());
    // No person has been inserted, so the click has to end in the hint to add an employee first.
    QTest::mouseClick(screen->importButton(), Qt::LeftButton);
    EXPECT_EQ(snack(), QStringLiteral("Önce \"Kişiler\" sekmesinden en az bir çalışan ekle."));
}

TEST_F(ArchiveScreenTest, AFolderListsItsDocumentsNewestFirstAndOpensOrSharesThem)
{
    Employee ayse(QStringLiteral("Ayşe Kaya"), QStringLiteral("calisan"));
    // Written as 0xAARRGGBB and compared below through QColor::fromRgba, which shows that the icon
    // takes the person's colour.
    ayse.color = 0xFF2E7D32;
    ayse = db().persons().insertEmployee(ayse);
    // With no title and no person, this row makes the page fall back to "Belge" and "İsimsiz".
    addDocument(QString(), QStringLiteral("Fatura"), std::nullopt, 100, 2);
    const DocumentRecord newest =
        addDocument(QStringLiteral("Mart faturası"), QStringLiteral("Fatura"), ayse.id, 200, 3);
    // The newest document has another type, so it must stay out of the Fatura page although the
    // same person owns it.
    addDocument(QStringLiteral("Sözleşme"), QStringLiteral("Sözleşme"), ayse.id, 300);
    open();
    // Row 0 is Fatura, because its two documents put it ahead of the single contract.
    clickFolder(0);
    auto* page = qobject_cast<CategoryDocsScreen*>(stack->currentWidget());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->title(), QStringLiteral("Fatura"));
    ASSERT_EQ(page->model()->rowCount(), 2);
    EXPECT_EQ(page->model()->index(0).data().toString(), QStringLiteral("Mart faturası"));
    EXPECT_EQ(page->model()->index(0).data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("Ayşe Kaya · 3 sayfa"));
    EXPECT_EQ(page->model()->index(0).data(CardListModel::IconColorRole).value<QColor>(),
              QColor::fromRgba(0xFF2E7D32));
    EXPECT_EQ(page->model()->index(1).data().toString(), QStringLiteral("Belge"));
    EXPECT_EQ(page->model()->index(1).data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("İsimsiz · 2 sayfa"));

    // The recorder is created before the document is opened, so that it is in place to catch the
    // URL.
    UrlRecorder opened;
    EXPECT_EQ(QCoro::waitFor(page->open(0)), newest.filePath);
    ASSERT_EQ(opened.urls().size(), 1);
    EXPECT_EQ(opened.urls().first().toLocalFile(), newest.filePath);
    RecordingShareChannel share;
    EXPECT_EQ(QCoro::waitFor(page->share(0)), newest.filePath);
    ASSERT_EQ(share.shared.size(), 1);
    EXPECT_EQ(share.shared.first().value(QStringLiteral("paths")).toStringList(),
              QStringList{newest.filePath});

    // A type without documents says so instead of an empty list.
    auto* empty = new CategoryDocsScreen(*state, QStringLiteral("KKD Zimmet"));
    push(empty);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !empty->isLoading(); }));
    EXPECT_TRUE(empty->findChild<QLabel*>(QStringLiteral("categoryEmpty"))->isVisible());

    // The search icon opens the search page.
    stack->closePage(empty);
    // Closing the upper page and then this one brings the archive page back before its search
    // button is clicked.
    stack->closePage(page);
    screen->searchButton()->click();
    EXPECT_NE(qobject_cast<SearchScreen*>(stack->currentWidget()), nullptr);
}

// A client's archive: the office server runs in this process and keeps its database.
class ArchiveOfficeServerTest : public ArchiveScreenTest {
protected:
    void SetUp() override
    {
        ArchiveScreenTest::SetUp();
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        // Replaces the state made by the base fixture once the login is done, so the tests work on
        // one that was created as a client's.
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        // The order matters: the pages were built on a reference to the state, so they go before
        // it. The server stops after its client is gone, and the base fixture cleans up last.
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        ArchiveScreenTest::TearDown();
    }
};

TEST_F(ArchiveOfficeServerTest, AClientLooksAtTheOfficesArchiveWithoutImportOrAssignment)
{
    const DocumentRecord office =
        addDocument(QStringLiteral("Ofis faturası"), QStringLiteral("Fatura"), std::nullopt, 10);
    open();
    // Stops here if the login did not lead to client mode, because the checks below would then be
    // about a local archive.
    ASSERT_TRUE(AppState::isRemote());
    EXPECT_FALSE(screen->importButton()->isVisible());
    EXPECT_EQ(folders(), QStringList{QStringLiteral("Fatura 1")});

    clickFolder(0);
    auto* page = qobject_cast<CategoryDocsScreen*>(stack->currentWidget());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->isLoading(); }));
    ASSERT_EQ(page->documents().size(), 1);
    EXPECT_EQ(page->documents().first().id, office.id);
    UrlRecorder opened;
    const QString copy = QCoro::waitFor(page->open(0));
    ASSERT_FALSE(copy.isEmpty()) << snack().toStdString();
    EXPECT_NE(copy, office.filePath);  // a downloaded copy, not the office's path
    EXPECT_EQ(FileFixture::read(copy), QByteArrayLiteral("%PDF-1.4 deneme"));
    stack->closePage(page);

    // The inbox only shows: no "Ata", no trash, and a tap gives nobody the document.
    emit screen->inboxBanner()->clicked();
    auto* inbox = qobject_cast<InboxScreen*>(stack->currentWidget());
    ASSERT_NE(inbox, nullptr);
    ASSERT_EQ(inbox->model()->rowCount(), 1);
    EXPECT_TRUE(inbox->model()->index(0).data(CardListModel::ActionRole).toString().isEmpty());
    // The role travels through a QVariant as an int, so the enum value is cast for the comparison.
    EXPECT_EQ(inbox->model()->index(0).data(CardListModel::TrailingRole).toInt(),
              int(CardListModel::Trailing::None));
    EXPECT_FALSE(inbox->importButton()->isVisible());
    const QRect card = inbox->list()->visualRect(inbox->model()->index(0));
    QTest::mouseClick(inbox->list()->viewport(), Qt::LeftButton, {}, card.center());
    // A dialog could come up on a later turn of the event loop. Without this pause, finding no
    // modal widget right after the click would prove little.
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
}  // namespace
