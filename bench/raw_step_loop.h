#pragma once

#include <QList>

struct sqlite3;
struct sqlite3_stmt;

// Steps a query with plain sqlite3 calls and reads every column the way the record kit does
// (texts into QString, integers into qint64, reals into double), dropping each value; the
// baseline the record kit is measured against.
qint64 rawStepLoop(sqlite3* db, const char* sql, const QList<qint64>& args = {});
// The same loop keeping every value until the end, as a list the size of the result would;
// for lists whose values are large (page text), where holding them is most of the cost.
qint64 rawStepLoopKept(sqlite3* db, const char* sql, const QList<qint64>& args = {});
// The loop of rawStepLoop over a statement prepared and bound by the caller, counting its rows
// into `rows`; for a caller that times the steps alone.
qint64 rawStepRows(sqlite3_stmt* stmt, qint64& rows);
