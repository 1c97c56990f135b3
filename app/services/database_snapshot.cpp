#include "services/database_snapshot.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

#include <sqlite3.h>
#include <sys/stat.h>

#include "db/database_helper.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"

namespace {

[[noreturn]] void fail(const QString& detail)
{
    throw AppError(QStringLiteral("Veritabanının kopyası alınamadı: ") + detail);
}

}  // namespace

DatabaseSnapshot::DatabaseSnapshot()
    : m_dir(QDir(AppPaths::privateTempDir()).filePath(QStringLiteral("yedek-XXXXXX")))
{}

std::unique_ptr<DatabaseSnapshot> DatabaseSnapshot::take()
{
    const QString livePath = DatabaseHelper::instance().dbFilePath();
    struct stat info {};
    if (::stat(QFile::encodeName(livePath).constData(), &info) != 0) {
        return nullptr;
    }
    std::unique_ptr<DatabaseSnapshot> snapshot(new DatabaseSnapshot);
    snapshot->m_modified = info.st_mtime;
    snapshot->m_permissions = info.st_mode & 07777;
    if (!snapshot->m_dir.isValid()) {
        fail(snapshot->m_dir.errorString());
    }
    snapshot->m_path = QDir(snapshot->m_dir.path()).filePath(StorageLayout::kDatabase);

    sqlite3* target = nullptr;
    const int opened = sqlite3_open_v2(QFile::encodeName(snapshot->m_path).constData(), &target,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const auto closeTarget = qScopeGuard([&] { sqlite3_close_v2(target); });
    if (opened != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errstr(opened)));
    }
    // One step over every page keeps the source's read lock for the whole copy, so no write
    // lands half-way through it.
    sqlite3_backup* backup =
        sqlite3_backup_init(target, "main", DatabaseHelper::instance().database().handle(), "main");
    if (!backup) {
        fail(QString::fromUtf8(sqlite3_errmsg(target)));
    }
    const int stepped = sqlite3_backup_step(backup, -1);
    const int finished = sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE || finished != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errstr(stepped != SQLITE_DONE ? stepped : finished)));
    }
    return snapshot;
}
