#pragma once

#include <QString>
#include <QTemporaryDir>

#include <ctime>
#include <memory>

// A consistent copy of the program's database, taken with SQLite's backup API while the
// connection stays open, in the private temporary folder. The copy goes with the object.
class DatabaseSnapshot {
public:
    // None when the database file does not exist yet. Throws AppError when the copy fails.
    static std::unique_ptr<DatabaseSnapshot> take();
    DatabaseSnapshot(const DatabaseSnapshot&) = delete;
    DatabaseSnapshot& operator=(const DatabaseSnapshot&) = delete;

    const QString& path() const { return m_path; }
    // The live file's modification time and permission bits, which the archive keeps.
    std::time_t modified() const { return m_modified; }
    unsigned permissions() const { return m_permissions; }

private:
    DatabaseSnapshot();
    QTemporaryDir m_dir;
    QString m_path;
    std::time_t m_modified = 0;
    unsigned m_permissions = 0;
};
