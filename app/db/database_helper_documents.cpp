/*
 * Lists, counts and changes the rows of the documents table. A row is live while isDeleted is 0
 * and in the trash while it is 1; the live lists and both counts filter on that flag. moveToTrash
 * stamps deletedAt, which getExpiredTrash later compares with the retention time, and
 * restoreFromTrash clears it again. deleteDocument removes the row itself, whichever state it is
 * in.
 */
#include "db/database_helper.h"
#include "utils/clock.h"

namespace {

// Queries that return whole records append their condition to this prefix, so each must supply one
// after the closing WHERE.
const QString kSelect = QStringLiteral("SELECT * FROM documents WHERE ");

}  // namespace

QList<DocumentRecord> DatabaseHelper::getAllDocuments()
{
    return database().query<DocumentRecord>(
        kSelect + QStringLiteral("isDeleted = 0 ORDER BY createdAt DESC"));
}

QList<DocumentRecord> DatabaseHelper::getDocumentsByType(const QString& docType)
{
    return database().query<DocumentRecord>(
        kSelect + QStringLiteral("docType = ? AND isDeleted = 0 ORDER BY createdAt DESC"),
        {docType});
}

QList<DocumentRecord> DatabaseHelper::getDocumentsForEmployee(qint64 employeeId)
{
    return database().query<DocumentRecord>(
        kSelect + QStringLiteral("employeeId = ? AND isDeleted = 0 ORDER BY createdAt DESC"),
        {employeeId});
}

QList<DocumentRecord> DatabaseHelper::getUnassigned()
{
    return database().query<DocumentRecord>(
        kSelect + QStringLiteral("employeeId IS NULL AND isDeleted = 0 ORDER BY createdAt DESC"));
}

QList<DocumentRecord> DatabaseHelper::getVersions(const QString& groupId)
{
    // Ascending order puts the lowest version first, unlike the newest-first lists above.
    return database().query<DocumentRecord>(
        kSelect + QStringLiteral("groupId = ? AND isDeleted = 0 ORDER BY version ASC"), {groupId});
}

QList<DocumentRecord> DatabaseHelper::getTrash()
{
    return database().query<DocumentRecord>(
        kSelect + QStringLiteral("isDeleted = 1 ORDER BY deletedAt DESC"));
}

QList<DocumentRecord> DatabaseHelper::getExpiredTrash()
{
    // A plain difference of milliseconds: no calendar or daylight-saving adjustment.
    const qint64 limit = Clock::nowMs() - kTrashRetentionMs;
    // The comparison is strict, so a row trashed exactly at the limit is not returned yet. With a
    // retention of 1000 ms and a clock at 5000, the limit is 4000: deletedAt 3999 is returned and
    // 4000 is not.
    return database().query<DocumentRecord>(
        kSelect + QStringLiteral("isDeleted = 1 AND deletedAt IS NOT NULL AND deletedAt < ?"),
        {limit});
}

QMap<QString, int> DatabaseHelper::typeCounts()
{
    QMap<QString, int> counts;
    const QList<RecordMap> rows = database().rows(QStringLiteral(
        "SELECT docType, COUNT(*) as c FROM documents WHERE isDeleted = 0 GROUP BY docType"));
    for (const RecordMap& row : rows) {
        const QVariant type = row.value(u"docType");
        const QString key = type.isNull() ? DocumentRecord::kUnknownType : type.toString();
        // An older file may hold NULL beside "Belirsiz"; both count as unrecognised.
        counts[key] += row.value(u"c").toInt();
    }
    return counts;
}

QMap<std::optional<qint64>, int> DatabaseHelper::documentCounts()
{
    QMap<std::optional<qint64>, int> counts;
    const QList<RecordMap> rows = database().rows(QStringLiteral(
        "SELECT employeeId, COUNT(*) as c FROM documents WHERE isDeleted = 0 GROUP BY employeeId"));
    for (const RecordMap& row : rows) {
        const QVariant person = row.value(u"employeeId");
        const std::optional<qint64> key =
            person.isNull() ? std::nullopt : std::optional<qint64>(person.toLongLong());
        // GROUP BY yields one row per employeeId, with the NULLs in a single group, so insert
        // can't overwrite a count. That group is stored under std::nullopt.
        counts.insert(key, row.value(u"c").toInt());
    }
    return counts;
}

DocumentRecord DatabaseHelper::insertDocument(DocumentRecord document)
{
    document.id = database().insert(QStringLiteral("documents"), document.toMap());
    return document;
}

int DatabaseHelper::updateDocument(const DocumentRecord& document)
{
    return database().update(QStringLiteral("documents"), document.toMap());
}

void DatabaseHelper::deleteDocument(qint64 id)
{
    database().deleteById(QStringLiteral("documents"), id);
}

// Trashing a row that is already in the trash stamps a new deletedAt and so restarts its
// retention.
void DatabaseHelper::moveToTrash(qint64 id)
{
    database().execute(
        QStringLiteral("UPDATE documents SET isDeleted = 1, deletedAt = ? WHERE id = ?"),
        {Clock::nowMs(), id});
}

void DatabaseHelper::restoreFromTrash(qint64 id)
{
    database().execute(
        QStringLiteral("UPDATE documents SET isDeleted = 0, deletedAt = NULL WHERE id = ?"), {id});
}
