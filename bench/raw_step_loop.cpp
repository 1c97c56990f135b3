/*
 * Runs a query with bare sqlite3 calls and converts each column by the type SQLite reports for
 * that value. One path folds the values into a checksum and drops them, the other stores them in a
 * vector until the statement is finalized. The functions that take SQL text prepare, bind and
 * finalize their own statement; rawStepRows leaves that to its caller.
 */
#include "raw_step_loop.h"

#include <QString>
#include <QVariant>

#include <vector>

#include <sqlite3.h>

// Adds to rows without resetting it, so the caller sets the starting value. The checksum makes
// each converted value count towards the result.
qint64 rawStepRows(sqlite3_stmt* stmt, qint64& rows)
{
    qint64 checksum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_TEXT: {
                const QString text =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                      sqlite3_column_bytes(stmt, c));
                // Counts UTF-16 units, not bytes: "Kişi" adds 4 although it takes 5 bytes in
                // UTF-8.
                checksum += text.size();
                break;
            }
            case SQLITE_INTEGER:
                checksum += sqlite3_column_int64(stmt, c);
                break;
            case SQLITE_FLOAT:
                // The cast drops the fraction, so 125.5 adds 125.
                checksum += qint64(sqlite3_column_double(stmt, c));
                break;
            default:
                break;
            }
        }
    }
    return checksum;
}

qint64 rawStepLoop(sqlite3* db, const char* sql, const QList<qint64>& args)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (int i = 0; i < args.size(); ++i) {
        // SQLite numbers its parameters from 1, so args[0] goes to the first placeholder.
        sqlite3_bind_int64(stmt, i + 1, args[i]);
    }
    qint64 rows = 0;
    const qint64 checksum = rawStepRows(stmt, rows);
    sqlite3_finalize(stmt);
    return checksum;
}

qint64 rawStepLoopKept(sqlite3* db, const char* sql, const QList<qint64>& args)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    for (int i = 0; i < args.size(); ++i) {
        sqlite3_bind_int64(stmt, i + 1, args[i]);
    }
    std::vector<QVariant> kept;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(stmt);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_TEXT:
                kept.emplace_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                                      sqlite3_column_bytes(stmt, c)));
                break;
            case SQLITE_INTEGER:
                kept.emplace_back(qint64(sqlite3_column_int64(stmt, c)));
                break;
            case SQLITE_FLOAT:
                kept.emplace_back(sqlite3_column_double(stmt, c));
                break;
            default:
                // A NULL or blob still takes a slot, which keeps the result at rows times columns:
                // 3 rows of 4 columns return 12.
                kept.emplace_back();
            }
        }
    }
    sqlite3_finalize(stmt);
    return qint64(kept.size());
}
