/*
 * Builds CSV and ZIP exports and moves a finished one to its chosen place, with the file work done
 * on a worker. The methods share one shape: the arguments are copied into a lambda, the worker's
 * future is held in a named variable and awaited, and take() hands on the result or the failure.
 * The building methods yield a path that keepAs accepts as `written`, so moving is a separate step
 * after building.
 */
#include "operations/export_operations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QCoroFuture>

#include "services/export_service.h"
#include "services/worker_task.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/clock.h"

QCoro::Task<QString> ExportOperations::saveCsv(QString baseName, QStringList headers,
                                               QList<QStringList> rows)
{
    auto writing = startOnWorker([baseName, headers, rows] {
        return ExportService::buildGenericCsv(baseName, headers, rows);
    });
    co_return (co_await writing).take();
}

QCoro::Task<QString> ExportOperations::saveDocumentSummary(QList<DocumentRecord> documents,
                                                           QHash<qint64, QString> names)
{
    auto writing =
        startOnWorker([documents, names] { return ExportService::buildCsv(documents, names); });
    co_return (co_await writing).take();
}

QCoro::Task<QString> ExportOperations::saveAttendanceCsv(QList<AttendanceSummary> summaries,
                                                         QDate dayInMonth)
{
    auto writing = startOnWorker([summaries, dayInMonth] {
        return ExportService::buildAttendanceCsv(summaries, dayInMonth);
    });
    co_return (co_await writing).take();
}

QCoro::Task<> ExportOperations::keepAs(QString written, QString target)
{
    auto moving = startOnWorker([written, target] {
        // The user agreed to replace a file of that name in the dialog.
        if (QFileInfo::exists(target) && !QFile::remove(target)) {
            // Thrown before the move starts, so `written` still lies where it was built.
            throw AppError(QStringLiteral("Dosya kaydedilemedi: %1 (eski dosya silinemedi)")
                               .arg(QDir::toNativeSeparators(target)));
        }
        // A move within one disk, else a copy (QFile::rename copies across disks).
        QFile file(written);
        // QFile::rename does not overwrite, which is why an existing target had to go first.
        if (!file.rename(target)) {
            throw AppError(QStringLiteral("Dosya kaydedilemedi: %1 (%2)")
                               .arg(QDir::toNativeSeparators(target), file.errorString()));
        }
        // The value carries no meaning; taking it below lets a failure surface in the awaiting
        // caller.
        return true;
    });
    (co_await moving).take();
}

QCoro::Task<QString> ExportOperations::zipDocuments(std::optional<Employee> person,
                                                    QList<DocumentRecord> documents,
                                                    QStringList localFiles)
{
    const QString staging = QDir(AppPaths::privateTempDir())
                                .filePath(QStringLiteral("zip_kaynak_%1").arg(Clock::nowMs()));
    auto packing = startOnWorker([person, documents, localFiles, staging] {
        QList<DocumentRecord> entries;
        // The two lists are paired by position; the loop ends with the shorter one.
        for (qsizetype index = 0; index < documents.size() && index < localFiles.size(); ++index) {
            DocumentRecord entry = documents.at(index);
            const QString& local = localFiles.at(index);
            if (local.isEmpty()) {
                continue;
            }
            // A downloaded copy is named after the cache; it goes in under the stored name.
            if (local != entry.filePath) {
                // The position makes the folder unique: two documents both stored as "cv.pdf" at
                // positions 0 and 3 become "0/cv.pdf" and "3/cv.pdf". In one shared folder the
                // second copy would fail, since QFile::copy does not overwrite.
                const QString folder = QDir(staging).filePath(QString::number(index));
                const QString copy = QDir(folder).filePath(QFileInfo(entry.filePath).fileName());
                if (!QDir().mkpath(folder) || !QFile::copy(local, copy)) {
                    continue;
                }
                // `entry` is the loop's own copy, so the caller's record keeps its stored path.
                entry.filePath = copy;
            }
            entries.append(entry);
        }
        // The staged copies must last until the packing ends, and they go whether it succeeds or
        // throws.
        try {
            const QString zip = ExportService::zipEmployeeDocs(person, entries);
            QDir(staging).removeRecursively();
            return zip;
        } catch (...) {
            QDir(staging).removeRecursively();
            throw;
        }
    });
    co_return (co_await packing).take();
}
