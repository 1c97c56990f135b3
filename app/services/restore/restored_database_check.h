#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// Whether a database file from an archive may take the place of the program's database: a
// sound SQLite file, written by this program at a schema version it knows (1 to the current
// one), holding every table and column that version has, and no trigger or view but the
// kept balances' own (which keep derived rows): anything else would run on its own writes.
class RestoredDatabaseCheck {
public:
    // Opens the file read-only. Throws AppError with the restore's message for what is wrong.
    static void check(const QString& path);

    // The tables a file of this schema version holds, each with the columns it has at least.
    static QMap<QString, QStringList> expectedTables(int version);
};
