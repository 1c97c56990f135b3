#pragma once

#include <QString>

class AppError;

// Why the database could not be opened, told on the start page in the user's words: read
// from SQLite's result code, with the file's path beside it.
class DatabaseOpenFailure {
public:
    enum class Cause { locked, diskFull, notADatabase, noAccess, other };

    // A refused open (SQLITE_CANTOPEN) counts as no access only when the file, or the folder
    // it would be made in, denies this process access: a missing folder is another cause.
    static Cause causeOf(int sqliteCode, const QString& path);
    // The sentence of a known cause; empty for another cause.
    static QString sentence(Cause cause);
    // The sentence of the failure's cause and the path on the next line; a failure of
    // another cause, or not SQLite's, keeps its own message.
    static QString describe(const AppError& error, const QString& path);
};
