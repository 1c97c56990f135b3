#include "app_entry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QVBoxLayout>

#include "db/database_helper.h"
#include "db/database_open_failure.h"
#include "services/local_session_service.h"
#include "services/native_channel.h"
#include "services/undo_service.h"
#include "theme/app_theme.h"
#include "theme/desktop_theme.h"
#include "theme/orvo_mark.h"
#include "utils/app_error.h"
#include "widgets/empty_state.h"

namespace {

// Why the database did not open, in the user's words where its cause is known.
QString databaseFailureText(const AppError& error)
{
    try {
        return DatabaseOpenFailure::describe(error, DatabaseHelper::instance().dbFilePath());
    } catch (const AppError&) {
        return error.message();  // the program folder itself is out of reach
    }
}

// What the window shows until the home shell takes its place: the brand and the state of
// the database.
QWidget* startPage(QWidget* parent)
{
    auto* page = new QWidget(parent);
    page->setObjectName(QStringLiteral("startPage"));
    auto* layout = new QVBoxLayout(page);
    layout->addStretch();
    const AppThemeData& theme = AppTheme::current();
    auto* mark = new OrvoMark(64, theme.scheme.primary, page);
    layout->addWidget(mark, 0, Qt::AlignHCenter);
    try {
        DatabaseHelper::instance().database();
        auto* title = new QLabel(QStringLiteral("Orvanta"), page);
        title->setObjectName(QStringLiteral("startLabel"));
        title->setFont(theme.headlineSmall());
        layout->addWidget(title, 0, Qt::AlignHCenter);
    } catch (const AppError& error) {
        layout->addWidget(new EmptyState(QStringLiteral("error_outline"),
                                         QStringLiteral("Veritabanı açılamadı"),
                                         databaseFailureText(error), nullptr, page));
    }
    layout->addStretch();
    return page;
}

}  // namespace

extern "C" Q_DECL_EXPORT int orvantaMain(OrvantaHostContext* context)
{
    if (!context || context->apiVersion != kOrvantaHostApiVersion || !context->window) {
        return 1;
    }
    NativeChannel::setRegistry(context->channels);
    // Log lines name the profile that this machine's view shows.
    DatabaseHelper::instance().setActorSource(
        [] { return LocalSessionService::instance().actorLabel(); });
    // Deletions the user was told about still run when the program quits in order.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { UndoService::flushPending(); });
    if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        AppTheme::apply(*application,
                        DesktopTheme::prefersDark() ? AppTheme::dark() : AppTheme::light());
    }
    context->window->setCentralWidget(startPage(context->window));
    if (context->firstFrameReady) {
        context->firstFrameReady();
    }
    return 0;
}
