/*
 * Runs the last part of an export as coroutines: await the task that writes the file, then share
 * it or move it to a place the user picks. saveCsv only builds the writing task and passes it to
 * saveExport, which ends in showSavedFile. The owner widget can go away during a co_await, so the
 * coroutines hold it in a QPointer and ask isStillShown before they share or open a dialog.
 */
#include "widgets/export_share.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "operations/export_operations.h"
#include "services/file_open_service.h"
#include "services/file_share_service.h"
#include "services/ui/save_file_dialog.h"
#include "utils/friendly_error.h"
#include "widgets/one_write_at_a_time.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

QCoro::Task<QString> shareExport(QPointer<QWidget> owner, QCoro::Task<QString> writing,
                                 QString shareText, QString failurePrefix)
{
    // A second press while the file is written would write and share it twice.
    const OneWriteAtATime oneWrite(owner.data());
    try {
        const QString path = co_await std::move(writing);
        if (!isStillShown(owner)) {
            co_return path;
        }
        FileShareService::shareFiles({path}, shareText);
        co_return path;
    } catch (...) {
        if (isStillShown(owner)) {
            SnackBar::show(owner.data(), failurePrefix + friendlyError(std::current_exception()));
        }
    }
    co_return QString();
}

QCoro::Task<QString> saveExport(QPointer<QWidget> owner, QCoro::Task<QString> writing,
                                QString title, QString failurePrefix)
{
    // A second press while the file is written or moved would make it twice.
    const OneWriteAtATime oneWrite(owner.data());
    // Declared outside the try, as the dialog and both removals below need the path.
    QString written;
    try {
        written = co_await std::move(writing);
    } catch (...) {
        showCaughtFailure(owner, failurePrefix);
        co_return QString();
    }
    std::optional<QString> target;
    if (isStillShown(owner)) {
        target = SaveFileDialog::ask(owner.data(), {title, QFileInfo(written).fileName()});
    }
    // An owner that is no longer shown counts as a cancel, since no target was asked for.
    if (!target) {
        QFile::remove(written);
        co_return QString();
    }
    // Set only once keepAs has returned, so a throw leads to the removal below.
    bool kept = false;
    try {
        co_await ExportOperations::keepAs(written, *target);
        kept = true;
    } catch (...) {
        showCaughtFailure(owner, failurePrefix);
    }
    if (!kept) {
        QFile::remove(written);
        co_return QString();
    }
    if (isStillShown(owner)) {
        showSavedFile(owner.data(), *target);
    }
    // Yielded even when the owner has gone, because the file is already in its place.
    co_return *target;
}

QCoro::Task<QString> saveCsv(QPointer<QWidget> owner, QString baseName, QStringList headers,
                             QList<QStringList> rows, QString title)
{
    co_return co_await saveExport(
        std::move(owner),
        ExportOperations::saveCsv(std::move(baseName), std::move(headers), std::move(rows)),
        std::move(title));
}

void showSavedFile(QWidget* anchor, const QString& path)
{
    SnackBar* bar =
        SnackBar::show(anchor, QStringLiteral("Kaydedildi: ") + QDir::toNativeSeparators(path),
                       QStringLiteral("Klasörü aç"), SnackBar::Duration::Persistent);
    if (!bar) {
        return;
    }
    // The bar stays until dismissed, so the press can come much later: the lambda keeps its own
    // path and a guarded window pointer.
    const QPointer<QWidget> window(anchor->window());
    QObject::connect(bar, &SnackBar::actionTriggered, window, [window, path] {
        const QString folder = QFileInfo(path).absolutePath();
        if (!FileOpenService::open(folder) && window) {
            SnackBar::show(window,
                           QStringLiteral("Klasör açılamadı: ") + QDir::toNativeSeparators(folder));
        }
    });
}
