// Pictures of the settings pages and their dialogs, the tools list and its sheets, and the shell's
// own pages at a desktop's 1280×720, on fixed rows and a fixed clock, for comparing a change of
// their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_settings_shell_shots
// Not a test of behaviour: each case only checks that its page came up whole.
#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "models/alis_faturasi.h"
#include "models/app_user.h"
#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/employee.h"
#include "models/user_role.h"
#include "modules/department.h"
#include "providers/app_state.h"
#include "screens/import/excel_import_screen.h"
#include "screens/mail/email_import_screen.h"
#include "screens/mail/email_notification_settings_screen.h"
#include "screens/search/search_screen.h"
#include "screens/settings/activity_log_screen.h"
#include "screens/settings/backup_destinations_screen.h"
#include "screens/settings/backups_screen.h"
#include "screens/settings/business_type_dialog.h"
#include "screens/settings/company_info_screen.h"
#include "screens/settings/consistency_check_screen.h"
#include "screens/settings/local_profile_screen.h"
#include "screens/settings/module_backups_screen.h"
#include "screens/settings/network_settings_screen.h"
#include "screens/settings/new_user_dialog.h"
#include "screens/settings/pin_set_dialog.h"
#include "screens/settings/program_management_screen.h"
#include "screens/settings/server_users_screen.h"
#include "screens/settings/settings_screen.h"
#include "screens/settings/trash_screen.h"
#include "screens/settings/user_link_dialog.h"
#include "screens/shell/lock_screen.h"
#include "screens/shell/onboarding_screen.h"
#include "screens/shell/pin_recovery_screen.h"
#include "screens/tools/file_converter_screen.h"
#include "screens/tools/merge_pdf_screen.h"
#include "screens/tools/photo_to_pdf_screen.h"
#include "screens/tools/tools_screen.h"
#include "services/app_lock_service.h"
#include "services/backup_service.h"
#include "services/email_account_service.h"
#include "services/update_checker_service.h"
#include "shots/shot_fixture.h"
#include "utils/preference_store.h"
#include "widgets/pdf_ready_sheet.h"
#include "widgets/tool_sheet.h"

namespace {

// Stands in the seed place of rows that need no data. takeShot calls seed without testing it, so
// an empty function there would throw; this one does nothing instead.
void none(DatabaseHelper&) {}

// A cash entry whose movement disagrees, a movement whose entry is gone and an invoice whose
// debt is gone.
void plantMismatches(DatabaseHelper& db)
{
    // The entries, movements and invoice below are written straight to their tables, so each link
    // between them holds just the value given here.
    SqliteDatabase& sql = db.database();
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    const qint64 person =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri")))
             .id;
    // Returns the new row's id, which movement then stores as its cashEntryId; that id is the only
    // tie between the two rows.
    const auto entry = [&](double amount, qint64 ts) {
        CashEntry row(book, amount, true, QStringLiteral("Tahsilat"));
        row.ts = ts;
        return sql.insert(QStringLiteral("cash_entries"), row.toMap());
    };
    // Every movement belongs to the one person above and carries the time 1000, whatever the time
    // of its entry.
    const auto movement = [&](double amount, qint64 cashEntryId) {
        CariHareket row(person, CariHareketTuru::odeme, amount, {});
        row.ts = 1000;
        row.cashEntryId = cashEntryId;
        sql.insert(QStringLiteral("cari_hareketleri"), row.toMap());
    };
    // The inner call runs first, so the entry's id exists when the movement is written. The entry
    // says 1500 and the movement 1200, which leaves the pair 300 apart.
    movement(1200, entry(1500, 7000));
    const qint64 removed = entry(250, 8000);
    // The amounts agree here, 250 on both sides, so the lost entry is what is wrong with this
    // pair. The movement is written while the entry still exists, and the delete after it leaves
    // cashEntryId naming a row that is gone.
    movement(250, removed);
    sql.deleteById(QStringLiteral("cash_entries"), removed);
    AlisFaturasi invoice(person, 300, 5000);
    // Only two movements are inserted here, so 9999 names neither of them. A number near the start
    // of the id range could meet a real row and spoil the case.
    invoice.cariHareketId = 9999;
    sql.insert(QStringLiteral("alis_faturalari"), invoice.toMap());
}

// The database parameter is there only to fit PageShot::seed; the destinations go through
// BackupService. Nothing here creates the two folders, only their paths are registered.
void addDestinations(DatabaseHelper&)
{
    BackupService::addCustomDestination(QDir::temp().filePath(QStringLiteral("yedek-usb")));
    BackupService::addCustomDestination(QDir::temp().filePath(QStringLiteral("Dropbox/Orvanta")));
}

// Gives the app a lock code before the page is built. It has to stay different from the digits
// that lock_screen_wrong types, or that picture would show a correct entry.
void lockWithCode(DatabaseHelper&)
{
    AppLockService::setPin(QStringLiteral("1234"));
}

void mailAccount(DatabaseHelper&)
{
    EmailAccountService::save(QStringLiteral("imap.firma.test"), QStringLiteral("gizli"), 993, true,
                              QStringLiteral("belge@firma.test"));
}

// Two accounts, one of them linked to a worker, in a department and passive.
void addAccounts(DatabaseHelper& db)
{
    // The worker goes in first because the second account below needs its id for the link.
    const qint64 worker =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Mehmet Kaya"), QStringLiteral("calisan")))
             .id;
    // The hash is made from the same user name the account carries, so a renamed account needs
    // both literals changed together.
    db.activity().insertUser(
        AppUser(QStringLiteral("patron"),
                AppUser::hashPinSecure(QStringLiteral("patron"), QStringLiteral("7070")),
                UserRole::patron));
    AppUser personel(QStringLiteral("mehmet"),
                     AppUser::hashPinSecure(QStringLiteral("mehmet"), QStringLiteral("1234")),
                     UserRole::personel, worker, Department::muhasebe);
    // Set on the object before insertUser gets it, so that the stored row carries it.
    personel.active = false;
    db.activity().insertUser(personel);
}

// The ready test of pages that are photographed without waiting for a load. The wait in take ends
// on its first check, yet the 500 ms of settling after prepare still apply.
std::function<bool(QWidget*)> at_once()
{
    return [](QWidget*) { return true; };
}

// The cast is unchecked, so this belongs only in rows whose open function returns a
// SettingsScreen.
bool settingsChecked(QWidget* page)
{
    return !static_cast<SettingsScreen*>(page)->isChecking();
}

// The end of the scan alone is not enough: one of its two outcomes must also be on screen, either
// the list of issues or the all-good panel. Each may be absent, hence the null tests, and so one
// function serves both consistency pictures.
bool scanShown(QWidget* page)
{
    auto* screen = static_cast<ConsistencyCheckScreen*>(page);
    const auto* list = page->findChild<QListView*>(QStringLiteral("consistencyList"));
    const auto* good = page->findChild<QWidget*>(QStringLiteral("consistencyAllGood"));
    return !screen->isScanning() && ((list && list->isVisible()) || (good && good->isVisible()));
}

// Runs as a prepare step, once the page is ready, because the maximum of a scroll bar is only as
// large as the content laid out so far. Nested areas are moved too, and one whose content fits
// stays where it is.
void scrollToEnd(QWidget* page)
{
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
}

// Builds a prepare step that presses the button with this object name. Only the pointer is kept,
// so the name must outlive the table; string literals do.
std::function<void(QWidget*)> click(const char* name)
{
    return [name](QWidget* page) {
        page->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
    };
}

// Turns the onboarding to its n-th page.
std::function<void(QWidget*)> onboardingPage(int page)
{
    return [page](QWidget* screen) {
        // Looked up once and pressed for every turn, so the same button has to serve all the pages
        // passed on the way.
        auto* next = screen->findChild<QPushButton*>(QStringLiteral("nextButton"));
        // Counts from the opening page as 0: onboardingPage(1) presses once and shows the second
        // page, and kTypePage presses as many times as that page's index.
        for (int i = 0; i < page; ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            // Gives each turn time to finish before the next press.
            QTest::qWait(400);
        }
    };
}

// Presses the lock's keys of `digits`.
std::function<void(QWidget*)> typedPin(const char* digits)
{
    // Walks the string to its terminating zero and finds each key by name, so "9999" presses key9
    // four times.
    return [digits](QWidget* page) {
        for (const char* digit = digits; *digit; ++digit) {
            page->findChild<QPushButton*>(QStringLiteral("key") + QLatin1Char(*digit))->click();
        }
    };
}

// Serves as the open function of screens that are built without the app state. Screens that need
// it get a lambda in the table, or network below.
template <typename Screen>
QWidget* make(AppState&)
{
    return new Screen;
}

QWidget* network(AppState& s)
{
    return new NetworkSettingsScreen(&s);
}

// Each row reads name, seed, open, ready and an optional prepare, and takeShot runs them in that
// order, loading the app state between seed and open. The name becomes both the picture's file
// name and the end of the test's name, so it must be unique and hold only letters, digits and
// underscores.
const PageShot kShots[] = {
    {"settings", &none, [](AppState& s) { return new SettingsScreen(s); }, &settingsChecked},
    {"settings_end", &none, [](AppState& s) { return new SettingsScreen(s); }, &settingsChecked,
     &scrollToEnd},
    {"settings_locked", &lockWithCode, [](AppState& s) { return new SettingsScreen(s); },
     &settingsChecked},
    {"tools", &none, [](AppState& s) { return new ToolsScreen(&s); }, at_once()},
    {"program_management", &none, &make<ProgramManagementScreen>,
     loaded<ProgramManagementScreen>()},
    {"program_management_end", &none, &make<ProgramManagementScreen>,
     loaded<ProgramManagementScreen>(), &scrollToEnd},
    {"backup_destinations_empty", &none, &make<BackupDestinationsScreen>,
     loaded<BackupDestinationsScreen>()},
    {"backup_destinations", &addDestinations, &make<BackupDestinationsScreen>,
     loaded<BackupDestinationsScreen>()},
    {"backups_empty", &none, [](AppState& s) { return new BackupsScreen(&s); },
     loaded<BackupsScreen>()},
    {"module_backups", &none, &make<ModuleBackupsScreen>, at_once()},
    {"trash_empty", &none, [](AppState& s) { return new TrashScreen(s); }, loaded<TrashScreen>()},
    {"consistency_issues", &plantMismatches, &make<ConsistencyCheckScreen>, &scanShown},
    {"consistency_all_good", &none, &make<ConsistencyCheckScreen>, &scanShown},
    {"activity_log", &none, [](AppState& s) { return new ActivityLogScreen(s); },
     loaded<ActivityLogScreen>()},
    {"company_info", &none, &make<CompanyInfoScreen>, loaded<CompanyInfoScreen>()},
    {"network_settings", &none, &network, loaded<NetworkSettingsScreen>()},
    {"network_settings_server", &none, &network, loaded<NetworkSettingsScreen>(),
     click("modeServer")},
    {"network_settings_client", &none, &network, loaded<NetworkSettingsScreen>(),
     click("modeClient")},
    {"local_profile", &none, [](AppState& s) { return new LocalProfileScreen(&s); }, at_once()},
    {"local_profile_unknown", &none, [](AppState& s) { return new LocalProfileScreen(&s); },
     at_once(),
     [](QWidget* page) {
         QTest::keyClicks(page->findChild<QLineEdit*>(QStringLiteral("profileCodeField")),
                          QStringLiteral("9999"));
         page->findChild<QAbstractButton*>(QStringLiteral("applyCodeButton"))->click();
         // The error may appear some time after the press, so the step waits for it to be visible
         // before the picture is taken.
         QTest::qWaitFor([page] {
             return page->findChild<QWidget*>(QStringLiteral("profileError"))->isVisible();
         });
     }},
    {"server_users_empty", &none, &make<ServerUsersScreen>, loaded<ServerUsersScreen>()},
    {"server_users", &addAccounts, &make<ServerUsersScreen>, loaded<ServerUsersScreen>()},
    {"pin_recovery_no_code", &none, &make<PinRecoveryScreen>,
     [](QWidget* page) { return static_cast<PinRecoveryScreen*>(page)->isLoaded(); }},
    {"pin_recovery_code", &lockWithCode, &make<PinRecoveryScreen>,
     [](QWidget* page) { return static_cast<PinRecoveryScreen*>(page)->isLoaded(); }},
    {"lock_screen", &lockWithCode, &make<LockScreen>, at_once()},
    {"lock_screen_wrong", &lockWithCode, &make<LockScreen>, at_once(), typedPin("9999")},
    {"email_import", &none, [](AppState& s) { return new EmailImportScreen(s); },
     loaded<EmailImportScreen>()},
    {"email_import_configured", &mailAccount, [](AppState& s) { return new EmailImportScreen(s); },
     loaded<EmailImportScreen>()},
    {"email_notifications", &none, &make<EmailNotificationSettingsScreen>,
     loaded<EmailNotificationSettingsScreen>()},
    {"file_converter", &none, &make<FileConverterScreen>, at_once()},
    {"merge_pdf", &none, [](AppState& s) { return new MergePdfScreen(&s); }, at_once()},
    {"photo_to_pdf", &none, [](AppState& s) { return new PhotoToPdfScreen(&s); }, at_once()},
    {"excel_import_employees", &none,
     [](AppState& s) { return new ExcelImportScreen(ExcelImportKind::employees, s); },
     loaded<ExcelImportScreen>()},
    {"excel_import_attendance", &none,
     [](AppState& s) { return new ExcelImportScreen(ExcelImportKind::attendance, s); },
     loaded<ExcelImportScreen>()},
    {"search", &none, [](AppState& s) { return new SearchScreen(s); },
     [](QWidget* page) { return static_cast<SearchScreen*>(page)->isLoaded(); }},
    {"onboarding_first", &none, &make<OnboardingScreen>, at_once()},
    {"onboarding_second", &none, &make<OnboardingScreen>, at_once(), onboardingPage(1)},
    {"onboarding_types", &none, &make<OnboardingScreen>, at_once(),
     onboardingPage(OnboardingScreen::kTypePage)},
};

class SettingsShellShots : public PageShots {
protected:
    // The base call sets the fixed clock, the steady caret and the window size, and PageShots adds
    // no SetUp of its own to skip. The host is in place before the test body opens a page.
    void SetUp() override
    {
        ShotFixture::SetUp();
        // No update host can answer: the check fails at once, the same every time.
        PreferenceStore::instance().setString(UpdateCheckerService::kHostKey,
                                              QStringLiteral("http://127.0.0.1:9"));
    }
};

TEST_P(SettingsShellShots, Take)
{
    takeShot();
}

// Names each test after its row, so one picture can be retaken alone with a filter such as
// Pages/SettingsShellShots.Take/tools.
INSTANTIATE_TEST_SUITE_P(Pages, SettingsShellShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

// One picture of a dialog at the size it takes: how it opens and what is done in it.
struct DialogShot {
    // Saved with the prefix dialog_, so pin_set becomes dialog_pin_set.png and cannot overwrite a
    // page's picture in the same folder.
    const char* name;
    // Must return a newly allocated dialog, since the test takes ownership and deletes it.
    std::function<QDialog*()> open;
    // Left empty, the dialog is pictured just as it opens.
    std::function<void(QDialog*)> prepare = {};
};

// GoogleTest finds this by the argument's type and prints the row's name instead of the raw bytes
// of the struct.
void PrintTo(const DialogShot& shot, std::ostream* out)
{
    *out << shot.name;
}

// These people are never stored, so their ids are set by hand. The first one's id, 1, is the one
// account links to.
QList<Employee> persons()
{
    Employee worker(QStringLiteral("Mehmet Kaya"), QStringLiteral("calisan"));
    worker.id = 1;
    Employee customer(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri"));
    customer.id = 2;
    return {worker, customer};
}

// The two user_link pictures differ only in the role passed here; the link to worker 1 and the
// department stay the same.
AppUser account(const QString& role)
{
    AppUser user(QStringLiteral("mehmet"), QStringLiteral("x"), role, 1, Department::muhasebe);
    user.id = 5;
    return user;
}

void press(QDialog* dialog, const char* name)
{
    dialog->findChild<QPushButton*>(QString::fromLatin1(name))->click();
}

const DialogShot kDialogShots[] = {
    {"pin_set", [] { return new PinSetDialog; }},
    {"pin_set_refused", [] { return new PinSetDialog; },
     [](QDialog* d) {
         // Only this field is filled, with two digits, before save is pressed; the picture shows
         // how the dialog answers that.
         QTest::keyClicks(d->findChild<QLineEdit*>(QStringLiteral("pinField")),
                          QStringLiteral("12"));
         press(d, "pinSave");
     }},
    {"business_type", [] { return new BusinessTypeDialog(std::nullopt); }},
    {"new_user", [] { return new NewUserDialog(persons()); }},
    {"new_user_owner", [] { return new NewUserDialog(persons()); },
     [](QDialog* d) {
         // The object name is put together from the role constant, so the lookup follows a change
         // of its value.
         d->findChild<QAbstractButton*>(QStringLiteral("role_") + UserRole::patron)->click();
     }},
    {"new_user_no_workers", [] { return new NewUserDialog({}); }},
    {"user_link", [] { return new UserLinkDialog(account(UserRole::personel), persons()); }},
    {"user_link_owner", [] { return new UserLinkDialog(account(UserRole::patron), persons()); }},
};

// Built on ShotFixture and not on PageShots, whose parameter is a PageShot; dialogs need no
// seeding and no loaded app state.
class SettingsDialogShots : public ShotFixture, public ::testing::WithParamInterface<DialogShot> {};

TEST_P(SettingsDialogShots, Take)
{
    const DialogShot& shot = GetParam();
    // The dialog is made without a parent widget, so the test owns it. It is freed even when a
    // check inside takeWindow fails and returns early.
    std::unique_ptr<QDialog> dialog(shot.open());
    takeWindow(dialog.get(), QStringLiteral("dialog_") + QLatin1String(shot.name), shot.prepare);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SettingsDialogShots, ::testing::ValuesIn(kDialogShots),
                         [](const auto& info) { return std::string(info.param.name); });

// The bottom sheets of the tools and of a saved PDF, each drawn alone.
class ToolSheets : public ShotFixture {};

// Draws its sheets in a loop without take or takeWindow, so it checks the folder, waits and saves
// by itself.
TEST_F(ToolSheets, Take)
{
    const QString folder = qEnvironmentVariable("ORVANTA_SCREENSHOT_DIR");
    ASSERT_FALSE(folder.isEmpty()) << "ORVANTA_SCREENSHOT_DIR names the folder of the pictures";
    // Covers the forms an entry can take here: all texts given, the last text left empty, and a
    // colour of its own.
    const QList<ToolSheet::Entry> entries{
        {QStringLiteral("addToArchive"), QStringLiteral("move_to_inbox"),
         QStringLiteral("Orvanta'e ekle (kişilere ayır)"),
         QStringLiteral("Belgeyi okuyup arşive yerleştir")},
        {QStringLiteral("openResult"), QStringLiteral("open_in_new"), QStringLiteral("Aç"), {}},
        {QStringLiteral("remove"),
         QStringLiteral("delete_outline"),
         QStringLiteral("Sil"),
         {},
         QColor(0xC6, 0x28, 0x28)}};
    // Functions returning QWidget let two different sheet classes share one loop. They hold
    // entries and window by reference, which is sound because they are called only within this
    // test.
    const struct {
        const char* name;
        std::function<QWidget*()> make;
    } sheets[] = {
        {"tool_sheet",
         [&] { return new ToolSheet(QStringLiteral("PDF'ler birleştirildi"), entries, &window); }},
        {"tool_sheet_plain", [&] { return new ToolSheet(QString(), entries, &window); }},
        {"pdf_ready_sheet",
         [&] { return new PdfReadySheet(QStringLiteral("Denetim raporu hazır"), &window); }},
    };
    QDir().mkpath(folder);
    for (const auto& sheet : sheets) {
        QWidget* dialog = sheet.make();
        dialog->show();
        QTest::qWait(300);
        // EXPECT and not ASSERT, so a picture that fails to save does not leave the test before
        // the delete below, and the remaining sheets are still drawn.
        EXPECT_TRUE(dialog->grab().save(
            QDir(folder).filePath(QString::fromLatin1(sheet.name) + QStringLiteral(".png"))));
        // Each sheet is a child of window; deleting it here takes it off its parent before the
        // next one is made.
        delete dialog;
    }
}

}  // namespace
