#pragma once

#include "db/database_helper.h"
#include "db/record_table.h"

// The one-row write operations of the query families, each announced as one change.

// Yields the record with the new row's id.
template <class R>
R insertOne(DatabaseHelper& helper, const R& record)
{
    const DataChangeHub::Scope scope(helper.changes());
    R stored = record;
    stored.id = insertRecord(helper.database(), record);
    return stored;
}

// Yields 1; a row gone meanwhile fails with RecordGoneError, as does its deletion below.
template <class R>
int updateOne(DatabaseHelper& helper, const R& record)
{
    const DataChangeHub::Scope scope(helper.changes());
    return updateRecord(helper.database(), record);
}

template <class R>
void deleteOne(DatabaseHelper& helper, qint64 id)
{
    const DataChangeHub::Scope scope(helper.changes());
    deleteRecord<R>(helper.database(), id);
}
