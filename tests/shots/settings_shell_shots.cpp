// Pictures of the settings pages, the tools list and the shell's own pages at a desktop's
// 1280×720, on fixed rows and a fixed clock, for comparing a change of their code pixel by pixel:
//   ORVANTA_SCREENSHOT_DIR=<folder> build/tests/orvanta_settings_shell_shots
// Not a test of behaviour: each case only checks that its page came up whole.
#include <QAbstractButton>
#include <QDir>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "models/alis_faturasi.h"
#include "models/cari_hareket.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/employee.h"
#include "providers/app_state.h"
#include "screens/import/excel_import_screen.h"
#include "screens/mail/email_import_screen.h"
#include "screens/mail/email_notification_settings_screen.h"
#include "screens/search/search_screen.h"
#include "screens/settings/activity_log_screen.h"
#include "screens/settings/backup_destinations_screen.h"
#include "screens/settings/company_info_screen.h"
#include "screens/settings/consistency_check_screen.h"
#include "screens/settings/module_backups_screen.h"
#include "screens/settings/network_settings_screen.h"
#include "screens/settings/program_management_screen.h"
#include "screens/settings/settings_screen.h"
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

namespace {

void none(DatabaseHelper&) {}

// A cash entry whose movement disagrees, a movement whose entry is gone and an invoice whose
// debt is gone.
void plantMismatches(DatabaseHelper& db)
{
    SqliteDatabase& sql = db.database();
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    const qint64 person =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri")))
             .id;
    const auto entry = [&](double amount, qint64 ts) {
        CashEntry row(book, amount, true, QStringLiteral("Tahsilat"));
        row.ts = ts;
        return sql.insert(QStringLiteral("cash_entries"), row.toMap());
    };
    const auto movement = [&](double amount, qint64 cashEntryId) {
        CariHareket row(person, CariHareketTuru::odeme, amount, {});
        row.ts = 1000;
        row.cashEntryId = cashEntryId;
        sql.insert(QStringLiteral("cari_hareketleri"), row.toMap());
    };
    movement(1200, entry(1500, 7000));
    const qint64 removed = entry(250, 8000);
    movement(250, removed);
    sql.deleteById(QStringLiteral("cash_entries"), removed);
    AlisFaturasi invoice(person, 300, 5000);
    invoice.cariHareketId = 9999;
    sql.insert(QStringLiteral("alis_faturalari"), invoice.toMap());
}

void addDestinations(DatabaseHelper&)
{
    BackupService::addCustomDestination(QDir::temp().filePath(QStringLiteral("yedek-usb")));
    BackupService::addCustomDestination(QDir::temp().filePath(QStringLiteral("Dropbox/Orvanta")));
}

void lockWithCode(DatabaseHelper&)
{
    AppLockService::setPin(QStringLiteral("1234"));
}

void mailAccount(DatabaseHelper&)
{
    EmailAccountService::save(QStringLiteral("imap.firma.test"), QStringLiteral("gizli"), 993, true,
                              QStringLiteral("belge@firma.test"));
}

std::function<bool(QWidget*)> at_once()
{
    return [](QWidget*) { return true; };
}

bool settingsChecked(QWidget* page)
{
    return !static_cast<SettingsScreen*>(page)->isChecking();
}

bool scanShown(QWidget* page)
{
    auto* screen = static_cast<ConsistencyCheckScreen*>(page);
    const auto* list = page->findChild<QListView*>(QStringLiteral("consistencyList"));
    const auto* good = page->findChild<QWidget*>(QStringLiteral("consistencyAllGood"));
    return !screen->isScanning() && ((list && list->isVisible()) || (good && good->isVisible()));
}

void scrollToEnd(QWidget* page)
{
    for (QScrollArea* area : page->findChildren<QScrollArea*>()) {
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
}

// Turns the onboarding to its n-th page.
std::function<void(QWidget*)> onboardingPage(int page)
{
    return [page](QWidget* screen) {
        auto* next = screen->findChild<QPushButton*>(QStringLiteral("nextButton"));
        for (int i = 0; i < page; ++i) {
            QTest::mouseClick(next, Qt::LeftButton);
            QTest::qWait(400);
        }
    };
}

template <typename Screen>
QWidget* make(AppState&)
{
    return new Screen;
}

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
    {"module_backups", &none, &make<ModuleBackupsScreen>, at_once()},
    {"consistency_issues", &plantMismatches, &make<ConsistencyCheckScreen>, &scanShown},
    {"consistency_all_good", &none, &make<ConsistencyCheckScreen>, &scanShown},
    {"activity_log", &none, [](AppState& s) { return new ActivityLogScreen(s); },
     loaded<ActivityLogScreen>()},
    {"company_info", &none, &make<CompanyInfoScreen>, loaded<CompanyInfoScreen>()},
    {"network_settings", &none, [](AppState& s) { return new NetworkSettingsScreen(&s); },
     loaded<NetworkSettingsScreen>()},
    {"pin_recovery_no_code", &none, &make<PinRecoveryScreen>,
     [](QWidget* page) { return static_cast<PinRecoveryScreen*>(page)->isLoaded(); }},
    {"pin_recovery_code", &lockWithCode, &make<PinRecoveryScreen>,
     [](QWidget* page) { return static_cast<PinRecoveryScreen*>(page)->isLoaded(); }},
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

INSTANTIATE_TEST_SUITE_P(Pages, SettingsShellShots, ::testing::ValuesIn(kShots),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
