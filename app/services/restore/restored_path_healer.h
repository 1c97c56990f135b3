#pragma once

#include <QString>

#include <functional>
#include <optional>

class SqliteDatabase;

// Re-points the file paths stored in a restored database that were written on another
// computer or under another user folder ("C:\Users\eski\Documents\mirvel\kisi_3\a.pdf") to
// the same file in this program folder.
class RestoredPathHealer {
public:
    // Whether a file is (or, for a restore that is not yet in place, will be) at a path.
    using FileTest = std::function<bool(const QString& path)>;

    // Every path column the program writes under its folder: documents' `filePath`, the
    // `photoPath` of persons, cash entries and receipts, service requests' `imzaPath`, and
    // the lines of site reports' and service requests' `photos`; in one transaction. A column
    // that the file's schema version does not have yet is passed over. Without `isFile` the
    // disk is asked.
    static void heal(SqliteDatabase& db, const QString& programDir, const FileTest& isFile = {});

    // The path in this program folder for a stored path, when the stored one names no file and
    // the candidate after its first "/mirvel/" does. A candidate that leaves the program folder
    // ("x/mirvel/../../etc/passwd") is never taken.
    static std::optional<QString> resolve(const QString& storedPath, const QString& programDir,
                                          const FileTest& isFile = {});
};
