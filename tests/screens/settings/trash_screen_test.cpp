/*
 * Drives the trash screen through its list, row menu and confirmation dialog, then checks the
 * result in the list model, the database, the stored files and the activity log. Rows go into the
 * trash before open(), which shows the screen and waits until its load is over. The actions on a
 * row are started with choose(), and a ModalDriver put in place beforehand answers or records the
 * dialog they raise.
 */
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "screens/settings/app_state_page_fixture.h"
#include "screens/settings/trash_screen.h"
#include "services/storage_service.h"
#include "support/db_probe.h"
#include "support/modal_driver.h"
#include "support/text_pdf_fixture.h"
#include "utils/friendly_error.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"
#include "widgets/empty_state.h"

using DbProbe::activityLines;
using DbProbe::LogLine;

namespace {

// list(), showsEmptyState() and choose() look inside `screen`, so open() has to run before them.
class TrashScreenTest : public AppStatePageFixture {
protected:
    // A document with its stored file, put in the trash at `deletedAt`.
    DocumentRecord trashed(const QString& title, int pages, const QString& type, qint64 deletedAt)
    {
        // A real file is stored, so the tests can tell whether restoring keeps it and deleting
        // forever removes it.
        const QString path = StorageService::saveDocument(makeTextPdf({QStringLiteral("metin")}),
                                                          std::nullopt, QStringLiteral("b.pdf"));
        DocumentRecord document(title, path, type, QStringLiteral("b.pdf"), QStringLiteral("metin"),
                                pages);
        // The record handed back by the insert carries the id that the next two calls dereference.
        document = db().documents().insertDocument(document);
        db().documents().moveToTrash(*document.id);
        // Runs after the move, so the given time is the one that stays and a test can fix the
        // order of the cards. The returned record was taken before the move; callers use its id
        // and file path.
        db().database().execute(QStringLiteral("UPDATE documents SET deletedAt = ? WHERE id = ?"),
                                {deletedAt, *document.id});
        return document;
    }

    // Returns void because ASSERT_TRUE leaves the function without a value.
    void open()
    {
        screen = new TrashScreen(*state);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    CardListView* list() { return findIn<CardListView>(screen, "trashList"); }
    bool showsEmptyState() { return findIn<EmptyState>(screen, "trashEmpty")->isVisible(); }
    void choose(int row, const char* action)
    {
        // A menu closed during a question is still waiting for its deletion: finish it, so
        // the menu found next is the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The qualified name is needed: this choose() hides the base class's, which takes the list
        // and the menu name as well.
        SettingsPageFixture::choose(list(), "trashMenu", row, action);
    }
    // Asks the database rather than the list, so a row that only vanished from view is not
    // mistaken for a restored one.
    static bool inTrash(qint64 id)
    {
        const QList<DocumentRecord> trash = DatabaseHelper::instance().documents().getTrash();
        return std::any_of(trash.begin(), trash.end(),
                           [id](const DocumentRecord& d) { return d.id == id; });
    }

    // A QPointer turns null by itself when the widget is destroyed.
    QPointer<TrashScreen> screen;
};

TEST_F(TrashScreenTest, EmptyTrashShowsTheEmptyState)
{
    open();
    EXPECT_TRUE(showsEmptyState());
    EXPECT_FALSE(list()->isVisible());
    const QStringList texts = [&] {
        QStringList all;
        for (const QLabel* label : screen->findChildren<QLabel*>()) {
            all.append(label->text());
        }
        return all;
    }();
    EXPECT_TRUE(texts.contains(QStringLiteral("Çöp kutusu boş")));
    EXPECT_TRUE(
        texts.contains(QStringLiteral("Sildiğin belgeler 30 gün burada bekler; buradan "
                                      "geri alabilir veya kalıcı silebilirsin.")));
    keepPicture("trash_screen_empty.png");
}

TEST_F(TrashScreenTest, AnUnreadableTrashSaysWhyInsteadOfSayingItIsEmpty)
{
    trashed(QStringLiteral("Kaza Raporu"), 3, QStringLiteral("İş Kazası"), 1000);
    // With the table renamed, the screen's query finds no such table and fails, while the row
    // itself is kept for the retry.
    db().database().execute(QStringLiteral("ALTER TABLE documents RENAME TO gone"));
    open();
    // Put back only after open() has waited for the load, so the first read fails and the retry
    // can succeed.
    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO documents"));
    EXPECT_FALSE(showsEmptyState());
    QWidget* failure = findIn<QWidget>(screen, "trashError");
    EXPECT_TRUE(failure->isVisible());
    // SQLITE_ERROR is the code SQLite gives for a missing table. Taking the sentence from the same
    // helper keeps the test independent of its wording.
    EXPECT_EQ(findIn<QLabel>(failure, "emptyStateMessage")->text(),
              databaseErrorSentence(SQLITE_ERROR));

    // "Tekrar Dene" reads the trash again, now readable, and lists what is in it.
    auto* retry = findIn<QPushButton>(screen, "trashErrorRetry");
    ASSERT_NE(retry, nullptr);
    EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
    QTest::mouseClick(retry, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->isVisible(); }, 3000));
    ASSERT_EQ(list()->model()->rowCount(), 1);
    EXPECT_EQ(list()->model()->index(0, 0).data(Qt::DisplayRole).toString(),
              QStringLiteral("Kaza Raporu"));
    EXPECT_FALSE(showsEmptyState());
}

TEST_F(TrashScreenTest, CardsShowTheLatestDeletedFirstWithBelgeForAnEmptyTitle)
{
    // Inserted oldest first: the times 1000 and 5000 must put the second document in row 0, the
    // reverse of the order of insertion.
    trashed(QStringLiteral("Kaza Raporu"), 3, QStringLiteral("İş Kazası"), 1000);
    trashed(QString(), 1, DocumentRecord::kUnknownType, 5000);
    open();

    const QAbstractItemModel* model = list()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Belge"));
    EXPECT_EQ(model->index(0, 0).data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("1 sayfa · Belirsiz"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("Kaza Raporu"));
    EXPECT_EQ(model->index(1, 0).data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("3 sayfa · İş Kazası"));
    EXPECT_FALSE(showsEmptyState());
    keepPicture("trash_screen.png");
}

TEST_F(TrashScreenTest, RestoreAsksNothingAndTheLastOneLeavesTheEmptyState)
{
    const DocumentRecord document =
        trashed(QStringLiteral("Ehliyet"), 1, QStringLiteral("Ehliyet"), 1);
    open();
    // Closes a dialog should one appear, so the test fails on seen() below instead of hanging on
    // an open question.
    ModalDriver noQuestion([](QWidget* dialog) { dialog->close(); });

    choose(0, "restoreAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->model()->rowCount() == 0; }));
    EXPECT_EQ(noQuestion.seen(), QString());
    EXPECT_FALSE(inTrash(*document.id));
    // The restored document must be back in the app state too, not only out of the trash table.
    EXPECT_EQ(state->unassigned().size(), 1);
    EXPECT_TRUE(QFile::exists(document.filePath));
    EXPECT_EQ(activityLines().last(),
              LogLine(QStringLiteral("Çöpten geri alındı"), QStringLiteral("Ehliyet")));
    EXPECT_TRUE(showsEmptyState());
}

TEST_F(TrashScreenTest, DeleteForeverRemovesFileAndRowOnlyAfterYes)
{
    const DocumentRecord keep =
        trashed(QStringLiteral("Sözleşme"), 2, QStringLiteral("Sözleşme"), 1);
    // Deleted later than the other one (2 against 1), so it is row 0, the row both choices below
    // act on.
    const DocumentRecord gone =
        trashed(QStringLiteral("Eski Fatura"), 1, QStringLiteral("Fatura"), 2);
    open();
    ASSERT_EQ(list()->model()->rowCount(), 2);

    // Installed before choose(), because the question comes up while the choice is being carried
    // out.
    ModalDriver no([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("confirmNoButton"))->click();
    });
    choose(0, "deleteForeverAction");
    EXPECT_EQ(no.seen(), QStringLiteral("ConfirmDialog"));
    EXPECT_TRUE(inTrash(*gone.id));
    EXPECT_TRUE(QFile::exists(gone.filePath));
    EXPECT_EQ(list()->model()->rowCount(), 2);

    ModalDriver yes([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text(),
                  QStringLiteral("Kalıcı silinsin mi?"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                  QStringLiteral("Belge cihazdan tamamen silinecek, geri alınamaz."));
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"));
        EXPECT_EQ(button->text(), QStringLiteral("Kalıcı sil"));
        button->click();
    });
    choose(0, "deleteForeverAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return list()->model()->rowCount() == 1; }));
    EXPECT_EQ(yes.seen(), QStringLiteral("ConfirmDialog"));
    EXPECT_FALSE(QFile::exists(gone.filePath));
    // Trashed documents stay in this table, so the one row left is the document that was kept.
    EXPECT_EQ(DbProbe::count(QStringLiteral("documents")), 1);
    EXPECT_EQ(activityLines().last(),
              LogLine(QStringLiteral("Kalıcı silindi"), QStringLiteral("Eski Fatura")));
    EXPECT_EQ(list()->model()->index(0, 0).data().toString(), QStringLiteral("Sözleşme"));
    EXPECT_TRUE(QFile::exists(keep.filePath));

    ModalDriver yesAgain([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    // Row 0 is now the kept document, since the list moved up after the first deletion.
    choose(0, "deleteForeverAction");
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsEmptyState(); }));
    EXPECT_EQ(DbProbe::count(QStringLiteral("documents")), 0);
}

}  // namespace
