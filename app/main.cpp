#include "app_entry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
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
#include "screens/shell/start_preparing_page.h"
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
#include "services/worker_task.h"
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

// The pages before the root view wear the desktop's light or dark theme.
void applyDesktopTheme()
{
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        AppTheme::apply(*application,
                        MirvelApp::desktopPrefersDark() ? AppTheme::dark() : AppTheme::light());
    }
}

// What the window shows in place of the program when it cannot start: the brand, what failed
// and why.
QWidget* failurePage(const QString& title, const QString& reason, QWidget* parent)
{
    applyDesktopTheme();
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

// Loads the parts one an event-loop turn, so that the just-drawn window answers between them,
// then runs `then`; a part that cannot be loaded puts the failure page in the window.
void loadPartsThen(QPointer<QMainWindow> window, std::function<void()> then)
{
    if (!window) {
        return;
    }
    try {
        if (!PartLoader::loadNext()) {
            QTimer::singleShot(0, window, [window, then = std::move(then)]() mutable {
                loadPartsThen(window, std::move(then));
            });
            return;
        }
    } catch (const AppError& error) {
        window->setCentralWidget(partsFailurePage(error, window));
        return;
    }
    then();
}

// The start once the database is ready: the data access, the catalogues and services, then the
// root view, which loads the parts and starts its reads after the window has drawn it.
// `firstFrameReady` is empty when the window is on screen already (or has no screen).
void startProgram(QMainWindow* window, const std::function<void()>& firstFrameReady,
                  const std::optional<QString>& restoreNote)
{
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
    QWidget* page = firstPage(window);
    window->setCentralWidget(page);
    if (firstFrameReady) {
        firstFrameReady();
    }
    // The root view loads the parts and reads the state and the lock only after the window has
    // something on screen: the first frame shows its spinner instead of waiting for them.
    if (auto* root = qobject_cast<MirvelApp*>(page)) {
        const auto start = [window = QPointer<QMainWindow>(window),
                            root = QPointer<MirvelApp>(root), notices] {
            loadPartsThen(window, [window, root, notices] {
                if (!window || !root) {
                    return;
                }
                ImageReaders::loadAside();
                root->start();
                if (!notices.isEmpty()) {
                    SnackBar::show(root, notices.join(QLatin1Char('\n')), QStringLiteral("Tamam"),
                                   SnackBar::Duration::Persistent);
                }
            });
        };
        QWindow* handle = window->windowHandle();
        if (handle && firstFrameReady) {
            new AfterFirstFrame(handle, start);
        } else if (!firstFrameReady && window->isVisible()) {
            // On screen already: the root view's first paint comes before its work.
            QTimer::singleShot(0, root, start);
        } else {
            start();
        }
    }
}

// Shows "Veritabanı hazırlanıyor…" and prepares the file on the program's pool; then the start
// goes on, or the window says why the file could not be made ready (left as it was).
void prepareThenStart(QMainWindow* window, const std::optional<QString>& restoreNote)
{
    applyDesktopTheme();
    auto* page = new StartPreparingPage(window);
    window->setCentralWidget(page);
    const QString path = DatabaseHelper::instance().dbFilePath();
    const QPointer<StartPreparingPage> shown(page);
    auto preparing = startOnWorker([path, shown] {
        DatabaseHelper::instance().prepare(path, [shown](int done, int total) {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [shown, done, total] {
                    if (shown) {
                        shown->setProgress(done, total);
                    }
                },
                Qt::QueuedConnection);
        });
        return true;
    });
    auto* watcher = new QFutureWatcher<WorkerOutcome<bool>>(window);
    QObject::connect(
        watcher, &QFutureWatcherBase::finished, window,
        [watcher, window = QPointer<QMainWindow>(window), restoreNote] {
            watcher->deleteLater();
            if (!window) {
                return;
            }
            try {
                watcher->result().take();
            } catch (const AppError& error) {
                window->setCentralWidget(failurePage(
                    QStringLiteral("Veritabanı hazırlanamadı"),
                    databaseFailureText(error) + QStringLiteral("\nDosya olduğu gibi bırakıldı."),
                    window));
                return;
            }
            startProgram(window, {}, restoreNote);
        });
    watcher->setFuture(preparing);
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
    // An upgrade of the file's layout or new indexes take seconds on a big file: the window
    // shows at once and says what it waits for, while the work runs off its thread.
    if (DatabaseHelper::instance().needsPreparation()) {
        prepareThenStart(context->window, restoreNote);
        if (context->firstFrameReady) {
            context->firstFrameReady();
        }
        return 0;
    }
    startProgram(context->window, context->firstFrameReady, restoreNote);
    return 0;
}
