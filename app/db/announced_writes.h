#pragma once

#include "db/database_helper.h"
#include "db/linked_records.h"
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

// Yields the rows changed.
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

// The check of a row that names one record of `kind`, for insertLinked and updateLinked; an
// optional link that is none passes.
inline auto naming(LinkedRecords::Kind kind, std::optional<qint64> id)
{
    return [kind, id](const LinkedRecords& links) { links.requireIfSet(kind, id); };
}

// As insertOne, once `require(links)` has found, in the same transaction, every record that
// the new row names.
template <class R, class Require>
R insertLinked(DatabaseHelper& helper, const R& record, Require&& require)
{
    const DataChangeHub::Scope scope(helper.changes());
    LinkedRecords links(helper.database());
    require(links);
    R stored = record;
    stored.id = insertRecord(helper.database(), record);
    links.commit();
    return stored;
}

// As updateOne, once `require(links)` has found every record that the row names.
template <class R, class Require>
int updateLinked(DatabaseHelper& helper, const R& record, Require&& require)
{
    const DataChangeHub::Scope scope(helper.changes());
    LinkedRecords links(helper.database());
    require(links);
    const int changed = updateRecord(helper.database(), record);
    links.commit();
    return changed;
}
