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

// A small but sound SQLite database file at the current schema version, holding only one
// row in the table `t`, so the database owner opens it without changing it.
QByteArray sqliteFile(const QString& folder);

}  // namespace ZipFixture
