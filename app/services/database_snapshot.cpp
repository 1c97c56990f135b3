#include "services/database_snapshot.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>

#include <QCoroTimer>

#include <chrono>

#include <sqlite3.h>
#include <sys/stat.h>

#include "db/database_helper.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"

namespace {

// Pages copied per call, and how long one turn of the event loop may copy before it yields.
constexpr int kPagesPerStep = 256;
constexpr qint64 kSliceMs = 15;

[[noreturn]] void fail(const QString& detail)
{
    throw AppError(QStringLiteral("Veritabanının kopyası alınamadı: ") + detail);
}

}  // namespace

DatabaseSnapshot::DatabaseSnapshot(const QString& parentFolder)
    : m_dir(QDir(parentFolder).filePath(QStringLiteral(".kopya-XXXXXX")))
{}

QCoro::Task<std::shared_ptr<DatabaseSnapshot>> DatabaseSnapshot::take(QString parentFolder)
{
    const QString livePath = DatabaseHelper::instance().dbFilePath();
    struct stat info {};
    if (::stat(QFile::encodeName(livePath).constData(), &info) != 0) {
        co_return std::shared_ptr<DatabaseSnapshot>();
    }
    std::shared_ptr<DatabaseSnapshot> snapshot(new DatabaseSnapshot(parentFolder));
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
    // A throw-away copy: the archive is checked once written, and a crash loses nothing.
    sqlite3_exec(target, "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF", nullptr, nullptr,
                 nullptr);
    sqlite3_backup* backup =
        sqlite3_backup_init(target, "main", DatabaseHelper::instance().database().handle(), "main");
    if (!backup) {
        fail(QString::fromUtf8(sqlite3_errmsg(target)));
    }
    const auto finishBackup = qScopeGuard([&] { sqlite3_backup_finish(backup); });
    for (;;) {
        QElapsedTimer slice;
        slice.start();
        int stepped = SQLITE_OK;
        while (stepped == SQLITE_OK && slice.elapsed() < kSliceMs) {
            stepped = sqlite3_backup_step(backup, kPagesPerStep);
        }
        if (stepped == SQLITE_DONE) {
            break;
        }
        // A write of the same connection that is open right now: the next turn tries again.
        if (stepped != SQLITE_OK && stepped != SQLITE_BUSY && stepped != SQLITE_LOCKED) {
            fail(QString::fromUtf8(sqlite3_errstr(stepped)));
        }
        // Closing the connection (a restore) ends the copy: the backup object would dangle.
        const sqlite3* source = DatabaseHelper::instance().isOpen()
                                    ? DatabaseHelper::instance().database().handle()
                                    : nullptr;
        co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        if (!DatabaseHelper::instance().isOpen() ||
            DatabaseHelper::instance().database().handle() != source) {
            fail(QStringLiteral("veritabanı kopyalanırken kapandı"));
        }
    }
    co_return snapshot;
}
