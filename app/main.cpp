#include "app_entry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QVBoxLayout>
#include <QWindow>
#include <QtDebug>

#include <optional>

#include <QCoroTask>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/database_open_failure.h"
#include "engine/category_store.h"
#include "part_loader.h"
#include "screens/shell/mirvel_app.h"
#include "services/backup_service.h"
#include "services/local_session_service.h"
#include "services/native_channel.h"
#include "services/network_mode.h"
#include "services/network_settings_service.h"
#include "services/notification_service.h"
#include "services/restore/restore_swap.h"
#include "services/servis_checklist_seeder.h"
#include "server/startup_data_access.h"
#include "services/tray_service.h"
#include "services/undo_service.h"
#include "theme/app_theme.h"
#include "theme/desktop_theme.h"
#include "theme/image_readers.h"
#include "theme/orvo_mark.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/heap_return.h"
#include "utils/preference_store.h"
#include "widgets/after_first_frame.h"
#include "widgets/empty_state.h"
#include "widgets/snack_bar.h"

namespace {

// Loads the SQLite library before the first screen needs it; the database file itself is
// opened at its first use.
void prepareSqlite()
{
    sqlite3* memory = nullptr;
    sqlite3_open(":memory:", &memory);
    sqlite3_close(memory);
}

// Why the database did not open, in the user's words where its cause is known.
QString databaseFailureText(const AppError& error)
{
    try {
        return DatabaseOpenFailure::describe(error, DatabaseHelper::instance().dbFilePath());
    } catch (const AppError&) {
        return error.message();  // the program folder itself is out of reach
    }
}

// What the window shows in place of the program when it cannot start: the brand, what failed
// and why.
QWidget* failurePage(const QString& title, const QString& reason, QWidget* parent)
{
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        AppTheme::apply(*application,
                        MirvelApp::desktopPrefersDark() ? AppTheme::dark() : AppTheme::light());
    }
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("startPage"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    auto* mark = new OrvoMark(64, AppTheme::current().scheme.primary, page);
    layout->addWidget(mark, 0, Qt::AlignHCenter);
    layout->addWidget(
        new EmptyState(QStringLiteral("error_outline"), title, reason, nullptr, page));
    layout->addStretch();
    return page;
}

QWidget* partsFailurePage(const AppError& error, QWidget* parent)
{
    return failurePage(QStringLiteral("Program başlatılamadı"), error.message(), parent);
}

// A restore cut short (the program killed, the power gone) is rolled back or finished before
// anything opens the database; the line says which, once the window shows.
std::optional<QString> settleInterruptedRestore()
{
    try {
        return RestoreSwap::recoveryMessage(RestoreSwap::recover(AppPaths::programDir()));
    } catch (const AppError& error) {
        qWarning().noquote() << error.message();
        return QStringLiteral("Yarıda kalan bir geri yükleme düzeltilemedi: ") + error.message();
    }
}

// Only a machine working alone reaches its first frame without a part: the office server
// answers requests as soon as it listens, a client's data access is made of the network
// part's calls, and a due automatic backup writes its archive at once.
bool partsNeededBeforeFirstFrame()
{
    return NetworkSettingsService::getMode() != NetworkMode::local ||
           BackupService::isAutoBackupDue();
}

// The root view, or the failure page when the database cannot be opened. The root view starts
// its work only when asked.
QWidget* firstPage(QWidget* parent)
{
    try {
        DatabaseHelper::instance().database();
    } catch (const AppError& error) {
        return failurePage(QStringLiteral("Veritabanı açılamadı"), databaseFailureText(error),
                           parent);
    }
    return new MirvelApp(&ServisChecklistSeeder::seedSectorChecklistTemplates, parent,
                         MirvelApp::Start::onRequest);
}

}  // namespace

extern "C" Q_DECL_EXPORT int orvantaMain(OrvantaHostContext* context)
{
    if (!context || context->apiVersion != kOrvantaHostApiVersion || !context->window) {
        return 1;
    }
    HeapReturn::mapLargeBlocks();
    NativeChannel::setRegistry(context->channels);
    // Log lines name the profile that this machine's view shows.
    DatabaseHelper::instance().setActorSource(
        [] { return LocalSessionService::instance().actorLabel(); });
    // Deletions the user was told about still run when the program quits in order.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { UndoService::flushPending(); });
    prepareSqlite();
    const std::optional<QString> restoreNote = settleInterruptedRestore();
    TrayService::instance().init();
    if (partsNeededBeforeFirstFrame()) {
        try {
            PartLoader::loadAll();
        } catch (const AppError& error) {
            // The steps below would call into the missing part: the start ends here.
            context->window->setCentralWidget(partsFailurePage(error, context->window));
            if (context->firstFrameReady) {
                context->firstFrameReady();
            }
            return 0;
        }
    }
    // In server mode with a tunnel this waits for the tunnel, at most its 30 seconds. It never
    // fails: what could not start is told once the window shows.
    QStringList notices = QCoro::waitFor(StartupDataAccess::choose());
    if (restoreNote) {
        notices.prepend(*restoreNote);
    }
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    CategoryStore::setStore(&PreferenceStore::instance());
    CategoryStore::init();
    NotificationService::instance().init();
    NotificationService::instance().requestPermissions();
    // Does nothing unless switched on; runs on while the first screens are in use.
    BackupService::autoBackupIfDue();
    QWidget* page = firstPage(context->window);
    context->window->setCentralWidget(page);
    if (context->firstFrameReady) {
        context->firstFrameReady();
    }
    // The root view loads the parts and reads the state and the lock only after the window has
    // something on screen: the first frame shows its spinner instead of waiting for them.
    if (auto* root = qobject_cast<MirvelApp*>(page)) {
        const auto start = [window = QPointer<QMainWindow>(context->window),
                            root = QPointer<MirvelApp>(root), notices] {
            if (!window || !root) {
                return;
            }
            try {
                PartLoader::loadAll();
            } catch (const AppError& error) {
                window->setCentralWidget(partsFailurePage(error, window));
                return;
            }
            ImageReaders::loadAside();
            root->start();
            if (!notices.isEmpty()) {
                SnackBar::show(root, notices.join(QLatin1Char('\n')), QStringLiteral("Tamam"),
                               SnackBar::Duration::Persistent);
            }
        };
        QWindow* window = context->window->windowHandle();
        if (window && context->firstFrameReady) {
            new AfterFirstFrame(window, start);
        } else {
            start();
        }
    }
    return 0;
}
