#pragma once

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "db/record_table.h"
#include "utils/app_error.h"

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

// The check of a row that names one record of `kind` in `member`, for insertLinked and
// updateLinked; an optional link that is none passes.
template <class R, class Id>
auto naming(LinkedRecords::Kind kind, Id R::*member)
{
    return [kind, member](const LinkedRecords& links, const R& record) {
        links.requireIfSet(kind, record.*member);
    };
}

// As insertOne, once `require(links, record)` has found, in the same transaction, every record
// that the new row names.
template <class R, class Require>
R insertLinked(DatabaseHelper& helper, const R& record, Require&& require)
{
    const DataChangeHub::Scope scope(helper.changes());
    LinkedRecords links(helper.database());
    require(links, record);
    R stored = record;
    stored.id = insertRecord(helper.database(), record);
    links.commit();
    return stored;
}

// As updateOne, once `require(links, record)` has found every record that the row names anew;
// the links the stored row holds already pass.
template <class R, class Require>
int updateLinked(DatabaseHelper& helper, const R& record, Require&& require)
{
    const DataChangeHub::Scope scope(helper.changes());
    LinkedRecords links(helper.database());
    // A record gone meanwhile reads as gone, not as one of the links it held.
    const std::optional<R> stored =
        record.id ? loadRecord<R>(helper.database(), *record.id) : std::nullopt;
    if (!stored) {
        throw RecordGoneError();
    }
    links.passHeld(*stored, require);
    require(links, record);
    const int changed = updateRecord(helper.database(), record);
    links.commit();
    return changed;
}
