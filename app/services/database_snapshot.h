#pragma once

#include <QString>
#include <QTemporaryDir>

#include <QCoroTask>

#include <ctime>
#include <memory>

// A consistent copy of the program's database for a backup, taken with SQLite's backup API
// while the connection stays open, in a private folder of its own that goes with the object.
class DatabaseSnapshot {
public:
    // Copies the database into a new folder below `parentFolder`, a slice at a time on this
    // (the connection's) thread with the event loop running in between, so the window keeps
    // answering; a write made meanwhile through the connection lands in the copy too. None
    // when the database file does not exist yet. Throws AppError when the copy fails.
    static QCoro::Task<std::shared_ptr<DatabaseSnapshot>> take(QString parentFolder);
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;

    const QString& path() const { return m_path; }
    // The live file's modification time and permission bits, which the archive keeps.
    std::time_t modified() const { return m_modified; }
    unsigned permissions() const { return m_permissions; }

private:
    explicit DatabaseSnapshot(const QString& parentFolder);
    QTemporaryDir m_dir;
    QString m_path;
    std::time_t m_modified = 0;
    unsigned m_permissions = 0;
};
