/*
 * Waits for a path to the document's file, then hands it to the file opener; if no path can be
 * had, nothing is opened.
 */
#include "screens/personal_docs/document_opener.h"

#include <QPointer>
#include <QWidget>

#include "data/data_repository.h"
#include "services/file_open_service.h"
#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

QCoro::Task<> DocumentOpener::open(QWidget* context, DocumentRecord document)
{
    // The widget may be destroyed during the wait; this pointer then turns null.
    const QPointer<QWidget> self(context);
    QString path;
    try {
        path = co_await DataRepository::instance()->resolveOpenablePath(document);
    } catch (...) {
        if (isStillShown(self)) {
            SnackBar::show(self.data(), friendlyError(std::current_exception()));
        }
        co_return;
    }
    FileOpenService::open(path);
}
