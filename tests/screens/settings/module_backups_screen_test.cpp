/*
 * Drives the module backup page through its row menu, with the file picker replaced by a function
 * and the dialogs answered by a ModalDriver, and checks the result in the database, the snack text
 * and the share channel. Each test starts from two seeded cash books and opens the page before
 * touching the list. The files to import are real exports made by ModuleBackupService in the same
 * test, so the export and import formats are checked against each other. The picker is shared by
 * the whole class of screens and is therefore cleared after each test.
 */
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "screens/settings/module_backups_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "services/module_backup_service.h"
#include "support/file_fixture.h"
#include "support/modal_driver.h"
#include "support/recording_share_channel.h"
#include "widgets/card_list_view.h"

namespace {

// The fixed order lets two reads be compared as whole lists. Only id and name are read, so a
// difference in createdAt would not show.
const QString kBooks = QStringLiteral("SELECT id, name FROM cash_books ORDER BY id");
// Relies on "Kasa" being first in the list, which the registry order test checks; if that order
// changes, the other tests act on the wrong module.
constexpr int kKasaRow = 0;

class ModuleBackupsScreenTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // The ids are given explicitly and leave a gap, so a restore that numbered the rows afresh
        // would not match.
        db().executeScript(
            QStringLiteral("INSERT INTO cash_books (id, name, createdAt) VALUES "
                           "(4, 'Merkez', 10), (7, 'Şantiye', 20);"));
    }
    void TearDown() override
    {
        // The picker is static and outlives the test. One test installs a lambda that captures a
        // local by reference, which must not stay behind.
        ModuleBackupsScreen::setFilePickerForTesting(nullptr);
        SettingsPageFixture::TearDown();
    }

    // Has to run before list() or choose(), which look inside `screen`. A failed ASSERT here
    // leaves only this method, not the test that called it.
    void open()
    {
        screen = new ModuleBackupsScreen;
        push(screen);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    SqliteDatabase& db() { return DatabaseHelper::instance().database(); }
    CardListView* list() { return findIn<CardListView>(screen, "moduleList"); }

    // Hides the base method of the same name, so the call inside must be qualified; plain lookup
    // would stop at this two-argument version.
    void choose(int row, const char* action)
    {
        SettingsPageFixture::choose(list(), "moduleMenu", row, action);
    }

    // Imports the file into the module at `row`, answering the question with the button.
    QString importInto(int row, const QString& file, const char* answer)
    {
        // `file` is captured by value because the picker stays installed after this method has
        // returned.
        ModuleBackupsScreen::setFilePickerForTesting(
            [file](QWidget*) { return std::optional<PickedFile>(PickedFile(file)); });
        // The driver must exist before the action is chosen, since it presses the button while
        // choose() is still running. `answer` has to be the object name of a button in that
        // dialog.
        ModalDriver driver([answer](QWidget* dialog) {
            dialog->findChild<QPushButton*>(QString::fromLatin1(answer))->click();
        });
        choose(row, "importAction");
        return driver.seen();
    }

    QPointer<ModuleBackupsScreen> screen;
};

TEST_F(ModuleBackupsScreenTest, EveryModuleWithTablesIsListedInRegistryOrder)
{
    open();
    QStringList titles;
    for (int row = 0; row < list()->model()->rowCount(); ++row) {
        titles.append(list()->model()->index(row, 0).data().toString());
    }
    EXPECT_EQ(titles,
              QStringList({QStringLiteral("Kasa"), QStringLiteral("Cari Hesap"),
                           QStringLiteral("Çek/Senet"), QStringLiteral("İzin Yönetimi"),
                           QStringLiteral("Performans Değerlendirme"), QStringLiteral("Proje/Saha"),
                           QStringLiteral("Teklif-Hakediş-Fatura"), QStringLiteral("Zimmet"),
                           QStringLiteral("Araç/Makine (Filo)"), QStringLiteral("Stok/Malzeme"),
                           QStringLiteral("Onay Talepleri"), QStringLiteral("Taşeron"),
                           QStringLiteral("Sözleşmeler"), QStringLiteral("İrsaliyeler"),
                           QStringLiteral("Alış Faturaları"), QStringLiteral("Satın Alma")}));
    keepPicture("module_backups_screen.png");
}

TEST_F(ModuleBackupsScreenTest, ExportSharesTheModulesFileWithItsLabel)
{
    RecordingShareChannel share;
    open();
    choose(kKasaRow, "exportAction");

    // A fatal check, because at(0) below must not be reached with an empty list.
    ASSERT_EQ(share.shared.size(), 1);
    EXPECT_EQ(share.shared.at(0).value(QStringLiteral("text")).toString(),
              QStringLiteral("Kasa yedeği"));
    const QStringList paths = share.shared.at(0).value(QStringLiteral("paths")).toStringList();
    ASSERT_EQ(paths.size(), 1);
    const QJsonObject file = QJsonDocument::fromJson(FileFixture::read(paths.at(0))).object();
    EXPECT_EQ(file.value(QStringLiteral("module")).toString(), QStringLiteral("kasa"));
    EXPECT_EQ(snack(), QString());
}

// Unlike the test above, no RecordingShareChannel is set up, so the export has nowhere to go. Only
// the start of the message is compared, as the reason follows it.
TEST_F(ModuleBackupsScreenTest, ExportThatCannotBeSharedSaysSo)
{
    open();
    choose(kKasaRow, "exportAction");
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Yedek alınamadı: "))) << snack().toStdString();
}

TEST_F(ModuleBackupsScreenTest, AnotherModulesFileIsRefusedAndTheDataStays)
{
    const QString cariFile = ModuleBackupService::exportModule(QStringLiteral("cari"));
    const QList<RecordMap> before = db().rows(kBooks);
    open();
    QSignalSpy restored(screen.data(), &ModuleBackupsScreen::moduleRestored);

    // The question comes up even for a foreign file; the module is refused only after the yes.
    EXPECT_EQ(importInto(kKasaRow, cariFile, "confirmYesButton"), QStringLiteral("ConfirmDialog"));

    EXPECT_EQ(snack(), QStringLiteral(
                           "Geri yükleme hatası: Bu dosya \"kasa\" değil, \"cari\" modülüne ait."));
    EXPECT_EQ(db().rows(kBooks), before);
    EXPECT_EQ(restored.count(), 0);
}

TEST_F(ModuleBackupsScreenTest, OwnFileReplacesTheModulesRowsOnlyAfterYes)
{
    const QString kasaFile = ModuleBackupService::exportModule(QStringLiteral("kasa"));
    const QList<RecordMap> saved = db().rows(kBooks);
    // `saved` holds books 4 and 7, `changed` holds 7 and 9. A restore has to bring 4 back and also
    // drop 9; merely adding the file's rows would leave three books.
    db().executeScript(
        QStringLiteral("DELETE FROM cash_books WHERE id = 4;"
                       "INSERT INTO cash_books (id, name, createdAt) VALUES "
                       "(9, 'Sonradan', 30);"));
    const QList<RecordMap> changed = db().rows(kBooks);
    open();
    QSignalSpy restored(screen.data(), &ModuleBackupsScreen::moduleRestored);

    EXPECT_EQ(importInto(kKasaRow, kasaFile, "confirmNoButton"), QStringLiteral("ConfirmDialog"));
    EXPECT_EQ(db().rows(kBooks), changed);

    ModuleBackupsScreen::setFilePickerForTesting(
        [&](QWidget*) { return std::optional<PickedFile>(PickedFile(kasaFile)); });
    // importInto() is not used here because the title and text have to be read before the button
    // is pressed.
    ModalDriver yes([](QWidget* dialog) {
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text(),
                  QStringLiteral("Kasa geri yüklensin mi?"));
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
                  QStringLiteral("Kasa modülünün MEVCUT verisi silinip bu dosyadaki verilerle "
                                 "değiştirilecek. Diğer modüller etkilenmez."));
        dialog->findChild<QPushButton*>(QStringLiteral("confirmYesButton"))->click();
    });
    choose(kKasaRow, "importAction");

    EXPECT_EQ(db().rows(kBooks), saved);
    EXPECT_EQ(snack(), QStringLiteral("Kasa: 2 kayıt geri yüklendi."));
    // The spy has watched both imports, so a count of one also proves that the answer "no" emitted
    // nothing.
    ASSERT_EQ(restored.count(), 1);
    EXPECT_EQ(restored.at(0).at(0).toString(), QStringLiteral("kasa"));
    EXPECT_TRUE(list()->model()->flags(list()->model()->index(kKasaRow, 0)) & Qt::ItemIsEnabled);
}

TEST_F(ModuleBackupsScreenTest, NoFileChosenAsksNothing)
{
    // An empty optional stands for a picker closed without a choice. No ModalDriver is set, as no
    // dialog may appear.
    ModuleBackupsScreen::setFilePickerForTesting([](QWidget*) { return std::nullopt; });
    open();
    choose(kKasaRow, "importAction");
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(snack(), QString());
}

}  // namespace
