#pragma once

#include <QString>

#include <optional>

class SqliteDatabase;

// Re-points the file paths stored in a restored database that were written on another
// computer or under another user folder ("C:\Users\eski\Documents\mirvel\kisi_3\a.pdf") to
// the same file in this program folder.
class RestoredPathHealer {
public:
    // Documents' `filePath`, receipts' `photoPath` and the lines of site reports' `photos`,
    // in one transaction. Other stored paths keep their value.
    static void heal(SqliteDatabase& db, const QString& programDir);

    // The path in this program folder for a stored path, when the stored one names no file and
    // the candidate after its first "/mirvel/" does. A candidate that leaves the program folder
    // ("x/mirvel/../../etc/passwd") is never taken.
    static std::optional<QString> resolve(const QString& storedPath, const QString& programDir);
};
