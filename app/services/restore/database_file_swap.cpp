/*
 * Tests a database file with SQLite itself and exchanges two database files by renaming. replace()
 * clears the old journals, moves the current file aside, moves the restored one in and then
 * deletes the old one, which until then is what a failed second rename is undone with. It does not
 * test the new file, so isSound() has to be asked beforehand.
 */
#include "services/restore/database_file_swap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <optional>

#include <sqlite3.h>

#include "services/storage_layout.h"
#include "utils/app_error.h"

namespace {

// The first column of the statement's first row, or none on any error.
std::optional<QByteArray> firstValue(sqlite3* db, const char* sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    const auto finalize = qScopeGuard([&] { sqlite3_finalize(statement); });
    if (sqlite3_step(statement) != SQLITE_ROW) {
        return std::nullopt;
    }
    // The text belongs to the statement, so it is copied before the guard finalizes it; an SQL
    // NULL becomes an empty array.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    return QByteArray(text ? text : "");
}

void removeIfPresent(const QString& path)
{
    QFile file(path);
    if (file.exists() && !file.remove()) {
        throw AppError(QStringLiteral("Dosya silinemedi: %1 (%2)").arg(path, file.errorString()));
    }
}

}  // namespace

bool DatabaseFileSwap::isSound(const QString& path)
{
    sqlite3* db = nullptr;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is closed on both paths.
    const auto close = qScopeGuard([&] { sqlite3_close_v2(db); });
    if (opened != SQLITE_OK) {
        return false;
    }
    // quick_check lists problems one a row; a sound file answers with the single row "ok".
    return firstValue(db, "PRAGMA quick_check(1)") == QByteArray("ok") &&
           firstValue(db, "PRAGMA user_version").has_value();
}

void DatabaseFileSwap::replace(const QString& databasePath, const QString& restoredPath)
{
    for (const char* companion : {"-journal", "-wal", "-shm"}) {
        removeIfPresent(databasePath + QLatin1String(companion));
    }
    const QString before =
        QFileInfo(databasePath).dir().filePath(StorageLayout::kDatabaseBeforeRestore);
    // A leftover from an earlier run would block the move below, as QFile::rename never
    // overwrites.
    removeIfPresent(before);
    const bool hadDatabase = QFileInfo::exists(databasePath);
    QFile current(databasePath);
    if (hadDatabase && !current.rename(before)) {
        throw AppError(QStringLiteral("Veritabanı dosyası kenara alınamadı: %1 (%2)")
                           .arg(databasePath, current.errorString()));
    }
    QFile restored(restoredPath);
    if (!restored.rename(databasePath)) {
        const QString error = restored.errorString();
        if (hadDatabase) {
            QFile::rename(before, databasePath);
        }
        throw AppError(
            QStringLiteral("Veritabanı dosyası değiştirilemedi: %1 (%2)").arg(databasePath, error));
    }
    // Only now is the old database expendable; a failed delete is ignored, and the next replace()
    // clears the leftover.
    if (hadDatabase) {
        QFile::remove(before);
    }
}
