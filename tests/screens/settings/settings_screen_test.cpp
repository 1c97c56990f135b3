/*
 * Drives the main settings page: its rows and the pages they open, the PIN lock, the theme, the
 * update check, backup and restore, and what restricted profiles and clients get to see. The page
 * is built on the fixture's `state`, so whatever it should find at its start is set up before
 * open(). Backup, restore, summary and reclassification go on after the click, so tests wait until
 * the page is no longer busy before they read files or the snack bar. File picker, session and
 * office server are shared by the whole program and are put back when a test is done with them.
 */
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QCoroTask>

#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/app_user.h"
#include "screens/settings/app_state_page_fixture.h"
#include "screens/settings/pin_set_dialog.h"
#include "screens/settings/settings_screen.h"
#include "screens/shell/screen_shot.h"
#include "services/app_lock_service.h"
#include "services/backup_activity.h"
#include "services/backup_service.h"
#include "services/local_session_service.h"
#include "services/update_checker_service.h"
#include "server/orvo_server.h"
#include "support/file_fixture.h"
#include "support/modal_driver.h"
#include "support/office_login.h"
#include "support/recording_share_channel.h"
#include "support/save_dialog_answer.h"
#include "theme/app_theme.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "utils/preference_store.h"
#include "widgets/confirm_dialog.h"
#include "widgets/recovery_code_dialog.h"
#include "widgets/settings_row.h"
#include "widgets/shell_page.h"

namespace {

class SettingsScreenTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        // The backups below copy the database file, which the first use creates.
        db().database();
        // No update host can answer: every check fails at once.
        PreferenceStore::instance().setString(UpdateCheckerService::kHostKey,
                                              QStringLiteral("http://127.0.0.1:9"));
        // The fixture sets both to a height of 700; stack and window are resized together because
        // the stack is a plain child with a size of its own.
        window.resize(480, 900);
        stack->resize(480, 900);
    }
    void TearDown() override
    {
        // The picker is static and would stay for the next test, where a lambda that captured
        // locals by reference would point at variables long gone.
        SettingsScreen::setFilePickerForTesting(nullptr);
        AppStatePageFixture::TearDown();
    }

    void open()
    {
        // The page works on the state it is given here, so a test that replaces `state` has to do
        // so first.
        screen = new SettingsScreen(*state);
        push(screen);
        // Opening the page starts an update check. Waiting for its end keeps it from mixing with a
        // check that a test starts by hand.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isChecking(); }));
    }

    SettingsRow* row(const char* name) { return findIn<SettingsRow>(screen, name); }
    void click(const char* name) { QTest::mouseClick(row(name), Qt::LeftButton); }
    QString topTitle() const
    {
        // Pages that are no ShellPage have no title to ask for, so their class name identifies
        // them instead.
        auto* page = qobject_cast<ShellPage*>(stack->top());
        return page ? page->title() : QString::fromLatin1(stack->top()->metaObject()->className());
    }
    QString program(const QString& relative) const
    {
        // A path inside the program's own folder under the documents directory, so that test files
        // land where a backup picks them up.
        return QDir(documentsDir()).filePath(QStringLiteral("mirvel/") + relative);
    }

    QPointer<SettingsScreen> screen;
};

// Types into the PIN dialog and presses "Kaydet".
void typePins(QWidget* dialog, const QString& pin, const QString& repeat)
{
    auto* first = dialog->findChild<QLineEdit*>(QStringLiteral("pinField"));
    auto* second = dialog->findChild<QLineEdit*>(QStringLiteral("pinRepeatField"));
    // Emptied first because keyClicks() adds to what is there: after a try with "123", typing
    // "1234" would otherwise be sent as "1231234".
    first->clear();
    second->clear();
    QTest::keyClicks(first, pin);
    QTest::keyClicks(second, repeat);
    dialog->findChild<QPushButton*>(QStringLiteral("pinSave"))->click();
}

QString pinError(QWidget* dialog)
{
    // The error is read while the dialog is still open, since a refused PIN does not close it.
    return qobject_cast<PinSetDialog*>(dialog)->error();
}

// One row of the page and what a click on it must bring to the top of the stack.
struct PageCase {
    const char* row;
    // The opened page's title, or its class when it has no shell title.
    QString opens;
};

class SettingsRowOpens : public SettingsScreenTest,
                         public ::testing::WithParamInterface<PageCase> {};

TEST_P(SettingsRowOpens, PushesItsPage)
{
    open();
    click(GetParam().row);
    // Three pages: the fixture's label at the bottom, the settings page, and the one just opened.
    EXPECT_EQ(stack->depth(), 3);
    EXPECT_EQ(topTitle(), GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SettingsRowOpens,
    ::testing::Values(PageCase{"programManagementRow", "Program Yönetimi"},
                      PageCase{"localProfileRow", "LocalProfileScreen"},
                      PageCase{"settings-backup-destinations-row", "BackupDestinationsScreen"},
                      PageCase{"backupsRow", "BackupsScreen"},
                      PageCase{"moduleBackupsRow", "ModuleBackupsScreen"},
                      PageCase{"settings-network-row", "NetworkSettingsScreen"},
                      PageCase{"emailNotificationsRow", "E-posta Bildirimleri"},
                      PageCase{"trashRow", "TrashScreen"},
                      PageCase{"companyInfoRow", "CompanyInfoScreen"},
                      PageCase{"documentTypesRow", "Belge Türleri"},
                      PageCase{"statsRow", "İstatistikler"},
                      PageCase{"activityLogRow", "ActivityLogScreen"},
                      PageCase{"consistencyRow", "Veri Tutarlılığı Kontrolü"}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, so
        // "settings-network-row" becomes "settings_network_row".
        std::string name = info.param.row;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST_F(SettingsScreenTest, ShowsTheRowsOfALockedOffProgramAndTheVersion)
{
    open();
    EXPECT_FALSE(row("settings-pin-switch")->isChecked());
    // isHidden() tells whether the page itself hid the row; isVisible() would also be false for a
    // row whose parent is not shown.
    EXPECT_TRUE(row("changePinRow")->isHidden());
    EXPECT_TRUE(row("biometricRow")->isHidden());
    EXPECT_EQ(row("aboutRow")->subtitle(),
              QStringLiteral("İSG belge zekâsı — çevrimdışı, kişilere göre otomatik ayrıştırma."
                             " · v") +
                  UpdateCheckerService::runningVersion());
    EXPECT_EQ(row("updateRow")->subtitle(), "Şu an kullandığınız sürümü kontrol edin");
    // Null because the banner is created only when there is an update to announce, and the check
    // cannot succeed here.
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("updateBanner")), nullptr);
    EXPECT_EQ(row("themeRow")->subtitle(), "Sisteme göre");
    saveScreenShot(&window, QStringLiteral("settings_screen"));
}

TEST_F(SettingsScreenTest, PinDialogKeepsItsErrorsThenTheLockGoesOnWithARecoveryCode)
{
    open();
    QStringList errors;
    QString shownCode;
    // Kept outside the callback, since the recovery code appears after the PIN dialog has been
    // answered and its driver must still exist by then.
    std::unique_ptr<ModalDriver> codeDriver;
    ModalDriver pinDriver([&](QWidget* dialog) {
        // Three digits typed alike twice: the length is at fault, not the repetition. The next try
        // has the right length but two different PINs, so each rule is seen alone.
        typePins(dialog, "123", "123");
        errors.append(pinError(dialog));
        typePins(dialog, "1234", "4321");
        errors.append(pinError(dialog));
        EXPECT_TRUE(dialog->isVisible());
        // Made just before the try that succeeds, because the next dialog to open is then the one
        // with the code.
        codeDriver = std::make_unique<ModalDriver>([&](QWidget* codeDialog) {
            shownCode = qobject_cast<RecoveryCodeDialog*>(codeDialog)->code();
            codeDialog->findChild<QPushButton*>(QStringLiteral("closeCodeButton"))->click();
        });
        typePins(dialog, "1234", "1234");
    });
    QTest::mouseClick(row("settings-pin-switch")->switchBox(), Qt::LeftButton);

    EXPECT_EQ(errors, (QStringList{"PIN 4 haneli olmalı", "PIN'ler eşleşmiyor"}));
    EXPECT_TRUE(AppLockService::isEnabled());
    EXPECT_TRUE(AppLockService::verifyPin("1234"));
    // The code shown must be the very one that was stored; no later chance to see it is tested
    // here.
    EXPECT_TRUE(AppLockService::verifyRecoveryCode(shownCode));
    EXPECT_TRUE(row("settings-pin-switch")->isChecked());
    EXPECT_FALSE(row("changePinRow")->isHidden());
    EXPECT_EQ(snack(), "Uygulama kilidi açıldı.");
}

TEST_F(SettingsScreenTest, CancellingThePinDialogLeavesTheLockOff)
{
    open();
    ModalDriver driver([](QWidget* dialog) {
        dialog->findChild<QPushButton*>(QStringLiteral("pinCancel"))->click();
    });
    QTest::mouseClick(row("settings-pin-switch")->switchBox(), Qt::LeftButton);
    EXPECT_EQ(driver.seen(), "PinSetDialog");
    EXPECT_FALSE(AppLockService::isEnabled());
    // Neither a PIN nor a code may be left behind by a dialog that was cancelled.
    EXPECT_FALSE(AppLockService::hasRecoveryCode());
    EXPECT_FALSE(row("settings-pin-switch")->isChecked());
}

TEST_F(SettingsScreenTest, ChangingThePinMakesANewCodeAndTheOldOneStopsWorking)
{
    // setPin() hands back the recovery code that belongs to the PIN, kept here to show later that
    // it has lost its force.
    const QString oldCode = AppLockService::setPin("1111");
    open();
    QString newCode;
    std::unique_ptr<ModalDriver> codeDriver;
    ModalDriver pinDriver([&](QWidget* dialog) {
        // The driver for the code dialog has to stand ready before the PIN is saved, as saving
        // leads straight on to it.
        codeDriver = std::make_unique<ModalDriver>([&](QWidget* codeDialog) {
            newCode = qobject_cast<RecoveryCodeDialog*>(codeDialog)->code();
            codeDialog->findChild<QPushButton*>(QStringLiteral("closeCodeButton"))->click();
        });
        typePins(dialog, "2222", "2222");
    });
    click("changePinRow");
    // Changing the PIN replaces the code too; a code noted down for "1111" must not open a lock
    // set to "2222".
    EXPECT_FALSE(AppLockService::verifyRecoveryCode(oldCode));
    EXPECT_TRUE(AppLockService::verifyRecoveryCode(newCode));
    EXPECT_TRUE(AppLockService::verifyPin("2222"));
    EXPECT_EQ(snack(), "Uygulama kilidi açıldı.");
}

TEST_F(SettingsScreenTest, TheLockComesOffOnlyAfterTheQuestion)
{
    AppLockService::setPin("1111");
    open();
    ASSERT_TRUE(row("settings-pin-switch")->isChecked());

    {
        // Confined to a block so that its "no" is out of the way before the "yes" further down.
        ModalDriver no(
            [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->noButton()->click(); });
        QTest::mouseClick(row("settings-pin-switch")->switchBox(), Qt::LeftButton);
        EXPECT_EQ(no.seen(), "ConfirmDialog");
    }
    EXPECT_TRUE(AppLockService::isEnabled());
    // The click has already flipped the switch on the screen, so a refusal must also turn it back.
    EXPECT_TRUE(row("settings-pin-switch")->isChecked());

    ModalDriver yes(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->yesButton()->click(); });
    QTest::mouseClick(row("settings-pin-switch")->switchBox(), Qt::LeftButton);
    EXPECT_FALSE(AppLockService::isEnabled());
    // Switching the lock off removes the recovery code along with the PIN.
    EXPECT_FALSE(AppLockService::hasRecoveryCode());
    EXPECT_FALSE(row("settings-pin-switch")->isChecked());
    EXPECT_TRUE(row("changePinRow")->isHidden());
}

TEST_F(SettingsScreenTest, WeeklyBackupSwitchIsStored)
{
    open();
    // The row itself is clicked, not its switch, so this also shows that the whole row toggles.
    // The setting starts off: the first click turns it on, the second off again.
    QTest::mouseClick(row("autoBackupRow"), Qt::LeftButton);
    EXPECT_TRUE(BackupService::isAutoEnabled());
    QTest::mouseClick(row("autoBackupRow"), Qt::LeftButton);
    EXPECT_FALSE(BackupService::isAutoEnabled());
}

// `segment` is the button pressed, `mode` the resulting state, `stored` the text kept in the
// preferences and `label` the subtitle the row then shows.
struct ThemeCase {
    const char* segment;
    AppState::ThemeMode mode;
    QString stored;
    QString label;
};

class SettingsTheme : public SettingsScreenTest, public ::testing::WithParamInterface<ThemeCase> {};

TEST_P(SettingsTheme, ChoiceIsStoredAndRepaintsTheProgram)
{
    // A fixed start for the three cases. For "themeSystem" the choice equals the current mode, and
    // the preference must still read "system".
    state->setThemeMode(AppState::ThemeMode::system);
    open();
    QTest::mouseClick(findIn<QPushButton>(screen, GetParam().segment), Qt::LeftButton);
    EXPECT_EQ(state->themeMode(), GetParam().mode);
    EXPECT_EQ(PreferenceStore::instance().getString(AppState::kThemeModeKey), GetParam().stored);
    EXPECT_EQ(row("themeRow")->subtitle(), GetParam().label);
    EXPECT_TRUE(findIn<QPushButton>(screen, GetParam().segment)->isChecked());
    // No desktop tells a preference here, so the system choice reads as light.
    EXPECT_EQ(AppTheme::current().isDark(), GetParam().mode == AppState::ThemeMode::dark);
    // Lets the restyling that is still queued take place before the style sheets are read.
    QCoreApplication::processEvents();
    const QString onSurface = AppTheme::current().scheme.onSurface.name();
    // The row existed before the choice, so finding the current theme's text colour in it shows
    // that widgets already built are restyled and not only new ones.
    EXPECT_TRUE(row("backupRow")->findChild<QLabel*>("rowTitle")->styleSheet().contains(onSurface));
    if (GetParam().mode == AppState::ThemeMode::dark) {
        saveScreenShot(&window, QStringLiteral("settings_screen_dark"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, SettingsTheme,
    ::testing::Values(ThemeCase{"themeDark", AppState::ThemeMode::dark, "dark", "Koyu tema"},
                      ThemeCase{"themeLight", AppState::ThemeMode::light, "light", "Açık tema"},
                      ThemeCase{"themeSystem", AppState::ThemeMode::system, "system",
                                "Sisteme göre"}),
    [](const auto& info) { return std::string(info.param.segment); });

TEST_F(SettingsScreenTest, AFailedManualUpdateCheckSaysSo)
{
    open();
    click("updateRow");
    // open() has waited for the check made at the start, so this waits for the one just asked for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isChecking(); }));
    EXPECT_EQ(snack(), "Güncelleme kontrol edilemedi — bağlantıyı kontrol et.");
    EXPECT_EQ(row("updateRow")->subtitle(), "Şu an kullandığınız sürümü kontrol edin");
    EXPECT_EQ(screen->findChild<QWidget*>(QStringLiteral("updateBanner")), nullptr);
}

TEST_F(SettingsScreenTest, BackupIsSharedTheSummarySavedAndReclassificationCounts)
{
    RecordingShareChannel share;
    // Stands in for the save dialog: it notes what was asked and answers with a path in the test's
    // home folder.
    SaveDialogAnswer answer(homeDir());
    open();
    click("backupRow");
    // The backup works in the background; the other long operations wait until it is done.
    click("exportCsvRow");
    // Both conditions are needed: the share arrives first, and the rows accept a click again only
    // once the page is no longer busy.
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.shared.size() == 1 && !screen->isBusy(); }));
    // Still empty, so the summary pressed during the backup was dropped and not queued for later.
    EXPECT_TRUE(answer.asked.isEmpty());
    click("exportCsvRow");
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // An existing file alone could still be in the middle of being written; the end of the
        // busy state shows that it is finished.
        return QFileInfo::exists(answer.last()) && !screen->isBusy();
    })) << snack().toStdString()
        << " busy " << screen->isBusy();
    EXPECT_EQ(share.shared[0].value("text").toString(), "Orvanta yedeği");
    EXPECT_TRUE(share.shared[0].value("paths").toStringList().value(0).endsWith(".zip"));
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked[0].title, "Orvanta belge özeti");
    EXPECT_TRUE(answer.last().endsWith(".csv"));

    click("reclassifyRow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty() && !screen->isBusy(); }));
    // The test's archive holds no documents, hence a count of zero, which is still reported.
    EXPECT_EQ(snack(), "0 belge yeniden sınıflandırıldı.");
}

// The window kept in the tray while a long operation works gets its rows back usable, the
// progress ended, once it is shown again.
TEST_F(SettingsScreenTest, ALongOperationEndsWhileTheWindowIsKeptInTheTray)
{
    RecordingShareChannel share;
    open();
    for (const char* name : {"backupRow", "reclassifyRow"}) {
        // Noted before the click, because the running operation writes its progress into the same
        // subtitle.
        const QString subtitle = row(name)->subtitle();
        click(name);
        // Hidden right after the click, so that the operation has its end while nothing is on the
        // screen.
        window.hide();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); })) << name;
        window.show();
        EXPECT_TRUE(row(name)->isEnabled()) << name;
        EXPECT_EQ(row(name)->subtitle(), subtitle) << name;
    }
}

// Persons that could not be read would leave every document of the summary nobody's: the
// summary waits until they read, and each press reads them again.
TEST_F(SettingsScreenTest, TheSummaryWaitsUntilThePersonsAreRead)
{
    SaveDialogAnswer answer(homeDir());
    const Employee ali = db().persons().insertEmployee(
        Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // The file behind the document does not exist; the summary is made from the database record,
    // so that does not matter.
    DocumentRecord document(QStringLiteral("Bordro"), QStringLiteral("/yok/bordro.pdf"),
                            QStringLiteral("Bordro"), QStringLiteral("bordro.pdf"),
                            QStringLiteral("metin"));
    // This link is what the finished summary has to turn into a name.
    document.employeeId = ali.id;
    db().documents().insertDocument(document);
    db().database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // A state that never read its persons, as at a start with the table unreadable.
    state = std::make_unique<AppState>();
    QCoro::waitFor(state->load());
    ASSERT_TRUE(state->error());
    ASSERT_TRUE(state->hasNoEmployees());
    open();

    click("exportCsvRow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy() && !snack().isEmpty(); }));
    EXPECT_EQ(snack(), QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    // The read fails before a place to save is asked for, so no half summary is written.
    EXPECT_TRUE(answer.asked.isEmpty());

    db().database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
    // Nobody reloads `state` in between: the press itself has to read the persons again.
    click("exportCsvRow");
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFileInfo::exists(answer.last()) && !screen->isBusy(); }));
    const QString csv = QString::fromUtf8(FileFixture::read(answer.last()));
    // Finding the name shows that the document was matched with its person, not merely that a file
    // came out.
    EXPECT_TRUE(csv.contains(QStringLiteral("Ali Veli"))) << csv.toStdString();
}

TEST_F(SettingsScreenTest, RestoringATextFileSaysSoAndKeepsTheDatabase)
{
    // Taken as hex text so that the bytes survive the conversion to QString, which would otherwise
    // read them as UTF-8.
    const QString before = FileFixture::read(DatabaseHelper::instance().dbFilePath()).toHex();
    QTemporaryDir work;
    // Named like a backup but holding plain text, so the refusal has to come from the contents and
    // not from the ending.
    const QString text = work.filePath(QStringLiteral("yedek.zip"));
    FileFixture::write(text, "bu bir zip değil");
    SettingsScreen::setFilePickerForTesting([text](QWidget*) { return PickedFile(text); });
    open();
    ModalDriver yes(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->yesButton()->click(); });
    click("restoreRow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy() && !snack().isEmpty(); }));
    EXPECT_EQ(snack(), "Geri yükleme hatası: Bu dosya geçerli bir yedek (zip) değil ya da bozuk.");
    EXPECT_EQ(FileFixture::read(DatabaseHelper::instance().dbFilePath()).toHex(), before);
}

TEST_F(SettingsScreenTest, ARestoreWithUnwrittenFilesCountsThem)
{
    // A folder that is a link out of the program folder by the time the backup comes back.
    FileFixture::write(program(QStringLiteral("bag/z.txt")), "içeride");
    FileFixture::write(program(QStringLiteral("kisi_1/a.pdf")), "%PDF");
    // The archive is made while "bag" is still an ordinary folder, so it contains "bag/z.txt" as a
    // normal entry.
    const QString archive = valueOf(BackupService::createBackup());
    ASSERT_TRUE(QDir(program(QStringLiteral("bag"))).removeRecursively());
    QTemporaryDir outside;
    // Where the archive expects the folder there is now a link leading out of the program's
    // folder. Writing "bag/z.txt" through it would put the file into `outside`.
    ASSERT_TRUE(QFile::link(outside.path(), program(QStringLiteral("bag"))));
    SettingsScreen::setFilePickerForTesting([archive](QWidget*) { return PickedFile(archive); });
    open();

    ModalDriver yes(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->yesButton()->click(); });
    click("restoreRow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy() && !snack().isEmpty(); }));
    // The one file is "bag/z.txt". The database and "kisi_1/a.pdf" come back, so the message
    // reports a partial result and not an error.
    EXPECT_EQ(snack().toStdString(),
              "Veritabanı geri yüklendi, ama 1 dosya yazılamadı. Diskte yer/izin kontrol edin.");
    // Confirms that the file was left out and not written through the link.
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

// Reads this machine's database until told to fail, as a restored database without its
// tables would make every read fail.
class FailingRepository : public LocalDataRepository {
public:
    FailingRepository() : LocalDataRepository(DatabaseHelper::instance()) {}
    QCoro::Task<QList<Employee>> getEmployees() override
    {
        // This override contains no co_await or co_return, so it is an ordinary function: the
        // error is thrown by the call itself, before there is a task, and otherwise the base's
        // task is passed on.
        if (failing) {
            throw AppError(QStringLiteral("no such table: employees"));
        }
        return LocalDataRepository::getEmployees();
    }
    // Switched by the test while the page is open, so the same repository first works and then
    // fails.
    bool failing = false;
};

TEST_F(SettingsScreenTest, ARestoreWhoseDataCannotBeReadIsNoSuccess)
{
    const QString archive = valueOf(BackupService::createBackup());
    auto repository = std::make_shared<FailingRepository>();
    // Installed before open(), so that the page's reads go through it from the beginning.
    DataRepository::setInstance(repository);
    SettingsScreen::setFilePickerForTesting([archive](QWidget*) { return PickedFile(archive); });
    open();
    // Set after the page has opened normally; from here on the reading of persons that follows the
    // restore fails.
    repository->failing = true;

    ModalDriver yes(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->yesButton()->click(); });
    click("restoreRow");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy() && !snack().isEmpty(); }));
    // The archive itself is sound, yet data that cannot be read afterwards must be reported as a
    // failed restore, with the reason in the message.
    EXPECT_TRUE(snack().startsWith(QStringLiteral("Geri yükleme hatası: ")))
        << snack().toStdString();
    EXPECT_TRUE(snack().contains(QStringLiteral("no such table"))) << snack().toStdString();
}

TEST_F(SettingsScreenTest, TheBackupRowCountsTheFilesWhileItWorks)
{
    FileFixture::write(program(QStringLiteral("kisi_1/a.pdf")), "%PDF");
    RecordingShareChannel share;
    open();
    QStringList shown;
    // `window` is the context object, so the connection ends with it. The lambda refers to locals
    // of this test, which is enough because the backup is waited for below.
    QObject::connect(&BackupActivity::instance(), &BackupActivity::progressed, &window, [&] {
        shown.append(row("backupRow")->subtitle());
        // Taken at once: the picture helper would first let the backup finish.
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES");
            shown.size() == 1 && !keep.isEmpty()) {
            window.grab().save(QDir(keep).filePath(QStringLiteral("settings_backing_up.png")));
        }
    });
    click("backupRow");
    // True straight after the click: the page is marked busy before the background work has got
    // anywhere.
    EXPECT_TRUE(screen->isBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return share.shared.size() == 1 && !screen->isBusy(); }));
    // last() must not be called on an empty list, so the test stops here if no progress came.
    ASSERT_FALSE(shown.isEmpty());
    // The database, the folder "kisi_1" and its file.
    EXPECT_EQ(shown.last(), QStringLiteral("Yedekleniyor… 3 / 3 dosya"));
    // Once the work is done, the count gives way to the usual description.
    EXPECT_EQ(row("backupRow")->subtitle(), QStringLiteral("Tüm arşivi tek dosyada dışa aktar"));
}

TEST_F(SettingsScreenTest, CancellingTheRestoreQuestionPicksNoFile)
{
    bool picked = false;
    // Notes that it was called and gives back no file, as a cancelled picker would.
    SettingsScreen::setFilePickerForTesting([&](QWidget*) {
        picked = true;
        return std::optional<PickedFile>();
    });
    open();
    ModalDriver no(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->noButton()->click(); });
    click("restoreRow");
    EXPECT_EQ(no.seen(), "ConfirmDialog");
    // The question comes before the picker, so a "no" means no file is ever asked for.
    EXPECT_FALSE(picked);
    EXPECT_FALSE(screen->isBusy());
    EXPECT_TRUE(snack().isEmpty());
}

}  // namespace

TEST_F(SettingsScreenTest, ARestrictedProfileSeesNoAdministrationRows)
{
    AppUser user(QStringLiteral("ali"),
                 AppUser::hashPinSecure(QStringLiteral("ali"), QStringLiteral("1234")),
                 QStringLiteral("personel"));
    // Signed in before open(), so the rows are built for this profile from the start.
    LocalSessionService::instance().setCurrent(user);
    open();
    for (const char* name :
         {"backupRow", "restoreRow", "settings-backup-destinations-row", "backupsRow",
          "moduleBackupsRow", "settings-network-row", "trashRow", "activityLogRow"}) {
        EXPECT_TRUE(row(name)->isHidden()) << name;
    }
    EXPECT_FALSE(row("companyInfoRow")->isHidden());
    // Ends the session for later tests too, as the service is shared. The page stays open
    // meanwhile, so the row that returns below shows that it follows a change of session without
    // being opened anew.
    LocalSessionService::instance().clear();
    EXPECT_FALSE(row("trashRow")->isHidden());
}

// A client changes no document of this machine: its trash and the classification of its archive
// are not offered there, while the summary of the office's documents still is.
TEST_F(SettingsScreenTest, AClientIsOfferedNeitherThisMachinesTrashNorItsReclassification)
{
    open();
    EXPECT_FALSE(row("trashRow")->isHidden());
    EXPECT_FALSE(row("reclassifyRow")->isHidden());
    // The first page is taken away so that `screen` and the stack's top are both the page opened
    // after the login.
    stack->pop();

    // Signs in as an owner, so the rows missing below are due to being a client and not to a
    // restricted role.
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    open();
    EXPECT_TRUE(row("trashRow")->isHidden());
    EXPECT_TRUE(row("reclassifyRow")->isHidden());
    EXPECT_FALSE(row("exportCsvRow")->isHidden());
    // The office server runs inside the test program and would otherwise go on into the next test.
    OrvoServer::instance().stop();
}
