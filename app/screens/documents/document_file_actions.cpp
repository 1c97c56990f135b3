/*
 * Opens or shares a document's file. Both public calls go through run, which waits for a path that
 * can be opened here, hands it to the chosen service and returns it; an exception becomes a snack
 * bar and an empty string.
 */
#include "screens/documents/document_file_actions.h"

#include <QPointer>

#include "operations/document_operations.h"
#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"

namespace {

enum class Action { open, share };

QCoro::Task<QString> run(QWidget* page, DocumentRecord document, Action action)
{
    // The page may go while the path is fetched. The file is then still opened or shared; only a
    // failure's message is dropped.
    const QPointer<QWidget> guard(page);
    try {
        const QString path = co_await DocumentOperations::openablePath(document);
        if (action == Action::open) {
            FileOpenService::open(path);
        } else {
            FileShareService::shareFiles({path}, QString());
        }
        co_return path;
    } catch (...) {
        if (guard) {
            SnackBar::show(guard.data(), friendlyError(std::current_exception()));
        }
    }
    co_return QString();
}
}  // namespace

QCoro::Task<QString> DocumentFileActions::open(QWidget* page, DocumentRecord document)
{
    return run(page, std::move(document), Action::open);
}

QCoro::Task<QString> DocumentFileActions::share(QWidget* page, DocumentRecord document)
{
    return run(page, std::move(document), Action::share);
}
