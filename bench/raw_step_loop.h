#pragma once

#include <QList>

struct sqlite3;

// Steps a query with plain sqlite3 calls and reads every column the way the record kit does
// (texts into QString, integers into qint64, reals into double), dropping each value; the
// baseline the record kit is measured against.
qint64 rawStepLoop(sqlite3* db, const char* sql, const QList<qint64>& args = {});
