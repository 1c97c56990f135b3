/*
 * Rewrites stored file paths so that they point into the current program folder. One pass goes
 * through a fixed list of columns inside a single transaction; each value, or each line of a
 * multi-line value, is handed to the resolver, which answers with a new path or with nothing. Rows
 * are written back only when at least one of their paths changed. The resolver touches no database
 * and can be used by itself, and the same file test is passed down all the way to it.
 */
#include "services/restore/restored_path_healer.h"

#include <QDir>
#include <QFileInfo>

#include "db/sql_transaction.h"
#include "db/sqlite_database.h"

namespace {

// The slashes on both sides make it match a whole folder name: "/mirvel2/" does not count.
// Backslashes must be turned into slashes before the search.
const QString kProgramFolderStep = QStringLiteral("/mirvel/");
const QChar kLineBreak = QLatin1Char('\n');

// The names go into the SQL text unquoted, so they have to be plain identifiers.
struct PathColumn {
    const char* table;
    const char* column;
    bool lines;  // several paths, one a line
};

// Every column that stores the path of a file the program keeps in its folder.
const PathColumn kPathColumns[] = {
    {"documents", "filePath", false},        {"employees", "photoPath", false},
    {"cash_entries", "photoPath", false},    {"receipts", "photoPath", false},
    {"site_reports", "photos", true},        {"servis_talepleri", "photos", true},
    {"servis_talepleri", "imzaPath", false},
};

bool hasColumn(SqliteDatabase& db, const QString& table, const QString& column)
{
    // A table that does not exist gives no rows either, so it too counts as a missing column.
    for (const RecordMap& row :
         db.rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table})) {
        if (row.value(QStringLiteral("name")).toString() == column) {
            return true;
        }
    }
    return false;
}

// Every row's value of the column whose path (or any of whose lines) resolves, written back by
// id.
void healColumn(SqliteDatabase& db, const QString& programDir, const PathColumn& path,
                const RestoredPathHealer::FileTest& isFile)
{
    const QString table = QLatin1String(path.table);
    const QString column = QLatin1String(path.column);
    if (!hasColumn(db, table, column)) {
        return;
    }
    // Names of tables and columns cannot be bound as parameters, hence the text substitution. The
    // rows are collected before the first update, so the loop does not write under an open query.
    const QList<RecordMap> rows =
        db.rows(QStringLiteral("SELECT id, %1 FROM %2 WHERE %1 IS NOT NULL AND %1 <> ''")
                    .arg(column, table));
    const QString assignment = column + QStringLiteral(" = ?");
    for (const RecordMap& row : rows) {
        const QString stored = row.value(column).toString();
        // Splitting keeps empty lines and the join below puts them back, so the number and order
        // of the lines stay as they were; the resolver leaves an empty line alone.
        QStringList values = path.lines ? stored.split(kLineBreak) : QStringList{stored};
        bool changed = false;
        for (QString& value : values) {
            if (const auto healed = RestoredPathHealer::resolve(value, programDir, isFile)) {
                value = *healed;
                changed = true;
            }
        }
        if (changed) {
            db.updateColumns(table, row.value(QStringLiteral("id")).toLongLong(), assignment,
                             {values.join(kLineBreak)});
        }
    }
}

}  // namespace

void RestoredPathHealer::heal(SqliteDatabase& db, const QString& programDir, const FileTest& isFile)
{
    SqlTransaction transaction(db);
    for (const PathColumn& column : kPathColumns) {
        healColumn(db, programDir, column, isFile);
    }
    // Reached only when no column threw, so a failure partway never commits the columns already
    // done.
    transaction.commit();
}

std::optional<QString> RestoredPathHealer::resolve(const QString& storedPath,
                                                   const QString& programDir,
                                                   const FileTest& isFile)
{
    const auto fileAt = [&](const QString& path) {
        return isFile ? isFile(path) : QFileInfo(path).isFile();
    };
    // A path that already works is left as it is, which also makes a second run harmless.
    if (storedPath.isEmpty() || (isFile ? isFile(storedPath) : QFileInfo::exists(storedPath))) {
        return std::nullopt;
    }
    const QString slashed = QString(storedPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const qsizetype step = slashed.indexOf(kProgramFolderStep);
    if (step < 0) {
        return std::nullopt;
    }
    const QString root = QDir::cleanPath(programDir);
    // Cleaning resolves ".." before the test below. With the root "/home/u/mirvel", the rest
    // "../../etc/passwd" becomes "/home/etc/passwd", which no longer starts with the root.
    const QString candidate =
        QDir::cleanPath(root + QLatin1Char('/') + slashed.mid(step + kProgramFolderStep.size()));
    // The slash after the root matters: without it a sibling such as "/home/u/mirvel2/a.pdf" would
    // pass as inside "/home/u/mirvel".
    if (!candidate.startsWith(root + QLatin1Char('/')) || !fileAt(candidate)) {
        return std::nullopt;
    }
    return QDir::toNativeSeparators(candidate);
}
