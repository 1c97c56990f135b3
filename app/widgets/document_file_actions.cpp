/*
 * Opens, shares or trashes a stored document for a page. Opening and sharing run through one
 * coroutine, which awaits a usable path and then branches on the action; an exception from either
 * step is shown and turned into an empty path. Trashing asks first and then awaits the write.
 */
#include "widgets/document_file_actions.h"

#include <QPointer>

#include "operations/document_operations.h"
#include "providers/app_state.h"
#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "widgets/confirm_question.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

namespace {

enum class Action { open, share };

// The document and the title are taken by value, so the coroutine holds its own copies while it is
// suspended; a reference to a caller's temporary could dangle by then.
QCoro::Task<QString> run(QWidget* page, DocumentRecord document, Action action, QString title)
{
    // If the page is destroyed during the wait, the failure handler gets a null pointer instead of
    // a dangling one.
    const QPointer<QWidget> guard(page);
    try {
        const QString path = co_await DocumentOperations::openablePath(document);
        if (action == Action::open) {
            FileOpenService::open(path);
        } else {
            FileShareService::shareFiles({path}, title);
        }
        co_return path;
    } catch (...) {
        showCaughtFailure(guard);
    }
    co_return QString();
}
}  // namespace

QCoro::Task<QString> DocumentFileActions::open(QWidget* page, DocumentRecord document)
{
    return run(page, std::move(document), Action::open, QString());
}

QCoro::Task<QString> DocumentFileActions::share(QWidget* page, DocumentRecord document,
                                                QString title)
{
    return run(page, std::move(document), Action::share, std::move(title));
}

QCoro::Task<bool> DocumentFileActions::moveToTrash(QWidget* page, AppState& state,
                                                   qint64 documentId)
{
    const QPointer<QWidget> guard(page);
    // The page is checked only after a yes, since it may have gone while the question was open; in
    // that case nothing is moved.
    if (!confirmQuestion(
            page, QStringLiteral("Belge çöpe taşınsın mı?"),
            QStringLiteral("Belge çöp kutusuna taşınır, 30 gün içinde geri alabilirsin."),
            QStringLiteral("Çöpe taşı")) ||
        !isStillShown(guard)) {
        co_return false;
    }
    const bool moved = co_await awaitDone(guard, state.moveToTrash(documentId));
    co_return moved;
}

void DocumentFileActions::tellLearned(QWidget* page, const std::optional<QString>& alias)
{
    if (alias) {
        SnackBar::show(page, QStringLiteral("Öğrenildi: \"%1\" bu kişiye eklendi.").arg(*alias));
    }
}
