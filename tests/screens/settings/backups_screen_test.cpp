/*
 * Exercises the backups page against real files in the backups folder and a real database. Tests
 * put files there first and then call open(), which returns once the page has finished loading.
 * Menu actions are picked by row and judged by the list model, the files left on disk, the snack
 * text and the restored signal. The restore test takes a full backup, changes the table, then
 * answers the question with no and afterwards with yes. Modal answers are prepared before the
 * action that raises the dialog.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "data/task_result.h"
#include "db/database_helper.h"
#include "screens/settings/backups_screen.h"
#include "services/backup_activity.h"
#include "services/restore/restore_messages.h"
#include "screens/settings/settings_page_fixture.h"
#include "services/backup_service.h"
#include "support/file_fixture.h"
#include "support/modal_driver.h"
#include "support/recording_share_channel.h"
#include "utils/app_paths.h"
#include "utils/friendly_error.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_view.h"

namespace {

// The fixed order lets two results be compared as whole lists, so a snapshot taken before a
// restore can be checked with one equality.
const QString kBooks = QStringLiteral("SELECT id, name FROM cash_books ORDER BY id");

class BackupsScreenTest : public SettingsPageFixture {
protected:
    // Backups have to be placed before this call, since the tests count on the list being filled
    // when loading ends. The ASSERT ends just this helper when the wait times out, not the calling
    // test.
    void open()
    {
        screen = new BackupsScreen;
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    SqliteDatabase& db() { return DatabaseHelper::instance().database(); }

    // A file in the backups folder with a fixed time, as the weekly backup leaves them.
    QString placeBackup(const QString& name, const QByteArray& bytes, const QDateTime& time)
    {
        const QString path = QDir(BackupService::backupsDir()).filePath(name);
        FileFixture::write(path, bytes);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadWrite));
        // The modification time is set after the content is written, because writing would stamp
        // the file with the present time. The names ending in _a and _b carry no date, so their
        // order in the list can come from this time alone.
        file.setFileTime(time, QFileDevice::FileModificationTime);
        return path;
    }

    CardListView* list() { return findIn<CardListView>(screen, "backupList"); }

    void choose(int row, const char* action)
    {
        // The class name is needed: this two-argument choose hides the inherited one, and an
        // unqualified call with four arguments would not compile.
        SettingsPageFixture::choose(list(), "backupMenu", row, action);
    }

    // Turns null by itself when the page is deleted, so it never dangles after the stack lets the
    // page go.
    QPointer<BackupsScreen> screen;
};

TEST_F(BackupsScreenTest, WithoutBackupsTheHintIsShown)
{
    open();
    EXPECT_TRUE(findIn<QLabel>(screen, "backupsEmpty")->isVisible());
    EXPECT_FALSE(list()->isVisible());
    keepPicture("backups_screen_empty.png");
}

TEST_F(BackupsScreenTest, CardsShowTimeAndSizeNewestFirstAndShareHandsTheFileOn)
{
    const QDateTime older(QDate(2026, 3, 2), QTime(9, 5));
    const QDateTime newer(QDate(2026, 3, 9), QTime(14, 30));
    // The expected sizes count 1048576 bytes to the MB: 1572864 / 1048576 is exactly 1.5, shown as
    // "1,5 MB". The other file's 52429 bytes are just over 0.05 MB and round up to "0,1 MB".
    placeBackup(QStringLiteral("Orvanta_Oto_2026-03-02T09-05-00.zip"), QByteArray(1572864, 'a'),
                older);
    const QString newest = placeBackup(QStringLiteral("Orvanta_Oto_2026-03-09T14-30-00.zip"),
                                       QByteArray(52429, 'b'), newer);
    // Made before the action so that it records the hand-over in place of a real share.
    RecordingShareChannel share;
    open();

    const QAbstractItemModel* model = list()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("09.03.2026 14:30"));
    EXPECT_EQ(model->index(0, 0).data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("0,1 MB"));
    EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("02.03.2026 09:05"));
    EXPECT_EQ(model->index(1, 0).data(CardListModel::SubtitleRole).toString(),
              QStringLiteral("1,5 MB"));
    keepPicture("backups_screen.png");

    choose(0, "shareAction");
    ASSERT_EQ(share.shared.size(), 1);
    EXPECT_EQ(share.shared.at(0).value(QStringLiteral("paths")).toStringList(),
              QStringList{QFileInfo(newest).absoluteFilePath()});
    EXPECT_EQ(share.shared.at(0).value(QStringLiteral("text")).toString(),
              QStringLiteral("Orvanta yedeği"));
    // Sharing hands on the path of the backup itself, and both cards stay in the list.
    EXPECT_EQ(model->rowCount(), 2);
}

TEST_F(BackupsScreenTest, DeleteAsksNothingAndAVanishedFileCountsAsDeleted)
{
    const QString first = placeBackup(QStringLiteral("Orvanta_Oto_a.zip"), "x",
                                      QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    const QString second = placeBackup(QStringLiteral("Orvanta_Oto_b.zip"), "y",
                                       QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    open();
    ASSERT_EQ(list()->model()->rowCount(), 2);

    // Row 0 is the file dated 2 January, the newer of the two. Once it is gone the file dated 1
    // January moves up to row 0, which is why the second deletion uses the same row.
    choose(0, "deleteAction");
    EXPECT_FALSE(QFile::exists(first));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_EQ(list()->model()->rowCount(), 1);

    // Taken away behind the page's back, so its card is still listed when the action runs. The
    // empty snack text below shows that this is not reported as a failure.
    ASSERT_TRUE(QFile::remove(second));
    choose(0, "deleteAction");
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_TRUE(findIn<QLabel>(screen, "backupsEmpty")->isVisible());
    EXPECT_FALSE(screen->isBusy());
    EXPECT_EQ(snack(), QString());
}

TEST_F(BackupsScreenTest, RestorePutsARealFullBackupBackOnlyAfterYesAndCountsTheFiles)
{
    db().executeScript(
        QStringLiteral("INSERT INTO cash_books (id, name, createdAt) VALUES (4, 'Merkez', 10), (7, "
                       "'Şantiye', 20);"));
    // One file beside the database gives the restore something to count; it is the single file
    // behind "1 / 1 dosya" at the end.
    FileFixture::write(QDir(AppPaths::programDir()).filePath(QStringLiteral("kisi_4/a.pdf")),
                       "%PDF");
    // Holds books 4 and 7 as they go into the backup. After the script below the table has 7 and
    // 9, so a restore must both bring back 4 and drop 9 to match this list again.
    const QList<RecordMap> saved = db().rows(kBooks);
    valueOf(BackupService::createBackup());
    db().executeScript(QStringLiteral(
        "DELETE FROM cash_books WHERE id = 4; INSERT INTO cash_books (id, name, createdAt) "
        "VALUES (9, 'Sonradan', 30);"));
    const QList<RecordMap> changed = db().rows(kBooks);
    open();
    QSignalSpy restored(screen.data(), &BackupsScreen::restored);

    // The driver must exist before the action, because the dialog is answered while choose() is
    // still running and seen() is read straight after it.
    ModalDriver no([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("confirmNoButton"))->click();
    });
    choose(0, "restoreAction");
    EXPECT_EQ(no.seen(), QStringLiteral("ConfirmDialog"));
    EXPECT_EQ(db().rows(kBooks), changed);
    EXPECT_EQ(restored.count(), 0);

    // What the screen shows each time it hears of progress.
    auto* progress = findIn<QLabel>(screen, "restoreProgress");
    QStringList shown;
    // Qt calls directly connected slots in the order of connection. Connecting after open()
    // therefore lets a slot that the page connected while opening update the label before it is
    // read here.
    QObject::connect(&BackupActivity::instance(), &BackupActivity::progressed, &window, [&] {
        shown.append(progress->isVisible() ? progress->text() : QString());
        if (shown.size() == 1) {
            keepPicture("backups_screen_restoring.png");
        }
    });
    ModalDriver yes([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text(),
                  QStringLiteral("Geri yüklensin mi?"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                  QStringLiteral("Bu yedekteki veriler mevcut verinin üzerine yazılır."));
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    choose(0, "restoreAction");
    EXPECT_EQ(yes.seen(), QStringLiteral("ConfirmDialog"));
    // The restore may go on after the dialog has closed, so the results are read once the page is
    // no longer busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }));
    EXPECT_EQ(db().rows(kBooks), saved);
    EXPECT_EQ(restored.count(), 1);
    EXPECT_EQ(snack(), QStringLiteral("Yedek geri yüklendi."));
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(shown.last(), QStringLiteral("Geri yükleniyor… 1 / 1 dosya"));
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(list()->model()->rowCount(), 1);
}

TEST_F(BackupsScreenTest, FileThatIsNoBackupIsRefusedWithTheRestoresOwnText)
{
    db().executeScript(
        QStringLiteral("INSERT INTO cash_books (id, name, createdAt) VALUES (1, 'K', 1);"));
    const QList<RecordMap> before = db().rows(kBooks);
    // Plain text under a .zip name: the page lists it all the same, and its content is refused
    // when the restore is tried.
    placeBackup(QStringLiteral("Orvanta_Oto_bozuk.zip"), "bu bir zip değil",
                QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    open();
    QSignalSpy restored(screen.data(), &BackupsScreen::restored);
    ModalDriver yes([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    choose(0, "restoreAction");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }));
    // The reason is built from the restore's own message constant, so the test follows a change of
    // that wording; the prefix in front of it is fixed here.
    EXPECT_EQ(snack(), QStringLiteral("Geri yükleme hatası: ") +
                           friendlyError(AppError(RestoreMessages::kNotAnArchive)));
    EXPECT_EQ(db().rows(kBooks), before);
    EXPECT_EQ(restored.count(), 0);
    EXPECT_FALSE(screen->isBusy());
}

// A backup that cannot be deleted says why instead of only staying in or leaving the list.
TEST_F(BackupsScreenTest, ABackupThatCannotBeDeletedSaysWhy)
{
    const QString path =
        placeBackup(QStringLiteral("Orvanta_Oto_2026-03-09T14-30-00.zip"), QByteArray(64, 'a'),
                    QDateTime(QDate(2026, 3, 9), QTime(14, 30)));
    open();
    ASSERT_EQ(list()->model()->rowCount(), 1);
    // Taken meanwhile by a folder of the same name with something in it, which no file removal
    // takes away.
    ASSERT_TRUE(QFile::remove(path));
    // Creates the folder under the backup's old name together with a subfolder. Being non-empty
    // matters, as an empty folder could be removed by a plain delete on some platforms.
    ASSERT_TRUE(QDir().mkpath(QDir(path).filePath(QStringLiteral("icerik"))));
    choose(0, "deleteAction");
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Dosya silinemedi: ") + path))
        << snack().toStdString();
    EXPECT_TRUE(QFileInfo(path).isDir());
    // Clears the folder by hand, since the deletion under test was meant to leave it in place.
    QDir(path).removeRecursively();
}

}  // namespace
