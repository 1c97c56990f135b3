#include "widgets/export_share.h"

#include "operations/export_operations.h"
#include "services/file_share_service.h"
#include "utils/friendly_error.h"
#include "widgets/one_write_at_a_time.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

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

QCoro::Task<QString> shareCsv(QPointer<QWidget> owner, QString baseName, QStringList headers,
                              QList<QStringList> rows, QString shareText)
{
    co_return co_await shareExport(
        std::move(owner),
        ExportOperations::saveCsv(std::move(baseName), std::move(headers), std::move(rows)),
        std::move(shareText));
}
