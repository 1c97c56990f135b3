#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <ctime>
#include <optional>
#include <utility>

// Reading and hand-making ZIP archives with libzip, for the backup tests.
namespace ZipFixture {

struct Entry {
    QString name;
    QByteArray content;
    std::time_t modified = 0;
    std::optional<unsigned> mode;  // permission bits of a Unix entry
};

// Every entry of the archive in archive order, with its content.
QList<Entry> read(const QString& path);

// An archive of the named contents in this order; a name ending in "/" is a directory entry.
void write(const QString& path, const QList<std::pair<QString, QByteArray>>& entries);

// Rewrites the uncompressed size that the central directory states for the named entry, or
// for every entry when no name is given, as a crafted archive would.
void stateSize(const QString& path, quint32 size, const QByteArray& onlyName = {});

// An entry as a crafted archive may hold it.
struct Item {
    QString name;
    QByteArray content;
    std::optional<unsigned> unixMode;  // type and permission bits, e.g. S_IFLNK | 0777
    bool stored = false;               // kept uncompressed, so its bytes can be found
};
void writeItems(const QString& path, const QList<Item>& items);

// Adds `copies` entries to the central directory that share the named entry's local header
// and data, as an overlapping ZIP bomb does.
void overlap(const QString& path, const QByteArray& name, int copies);

// A database file of this program at the current schema version, with one cash book named
// `marker`, so the database owner opens it without changing it.
QByteArray programDatabase(const QString& folder, const QString& marker);

// A SQLite file made by the statements alone (another program's, or a crafted one).
QByteArray sqliteFile(const QString& folder, const char* statements);

}  // namespace ZipFixture
