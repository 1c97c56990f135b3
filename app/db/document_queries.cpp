#include "db/document_queries.h"

#include "db/database_helper.h"
#include "utils/clock.h"

namespace {

const QString kSelect = QStringLiteral("SELECT * FROM documents WHERE ");

}  // namespace

QList<DocumentRecord> DocumentQueries::getAllDocuments()
{
    return m_helper.database().query<DocumentRecord>(
        kSelect + QStringLiteral("isDeleted = 0 ORDER BY createdAt DESC"));
}

QList<DocumentRecord> DocumentQueries::getDocumentsByType(const QString& docType)
{
    return m_helper.database().query<DocumentRecord>(
        kSelect + QStringLiteral("docType = ? AND isDeleted = 0 ORDER BY createdAt DESC"),
        {docType});
}

QList<DocumentRecord> DocumentQueries::getDocumentsForEmployee(qint64 employeeId)
{
    return m_helper.database().query<DocumentRecord>(
        kSelect + QStringLiteral("employeeId = ? AND isDeleted = 0 ORDER BY createdAt DESC"),
        {employeeId});
}

QList<DocumentRecord> DocumentQueries::getUnassigned()
{
    return m_helper.database().query<DocumentRecord>(
        kSelect + QStringLiteral("employeeId IS NULL AND isDeleted = 0 ORDER BY createdAt DESC"));
}

QList<DocumentRecord> DocumentQueries::getVersions(const QString& groupId)
{
    return m_helper.database().query<DocumentRecord>(
        kSelect + QStringLiteral("groupId = ? AND isDeleted = 0 ORDER BY version ASC"), {groupId});
}

QList<DocumentRecord> DocumentQueries::getTrash()
{
    return m_helper.database().query<DocumentRecord>(
        kSelect + QStringLiteral("isDeleted = 1 ORDER BY deletedAt DESC"));
}

QList<DocumentRecord> DocumentQueries::getExpiredTrash()
{
    // A plain difference of milliseconds: no calendar or daylight-saving adjustment.
    const qint64 limit = Clock::nowMs() - kTrashRetentionMs;
    return m_helper.database().query<DocumentRecord>(
        kSelect + QStringLiteral("isDeleted = 1 AND deletedAt IS NOT NULL AND deletedAt < ?"),
        {limit});
}

QMap<QString, int> DocumentQueries::typeCounts()
{
    QMap<QString, int> counts;
    const QList<RecordMap> rows = m_helper.database().rows(QStringLiteral(
        "SELECT docType, COUNT(*) as c FROM documents WHERE isDeleted = 0 GROUP BY docType"));
    for (const RecordMap& row : rows) {
        const QVariant type = row.value(u"docType");
        const QString key = type.isNull() ? DocumentRecord::kUnknownType : type.toString();
        // An older file may hold NULL beside "Belirsiz"; both count as unrecognised.
        counts[key] += row.value(u"c").toInt();
    }
    return counts;
}

QMap<std::optional<qint64>, int> DocumentQueries::documentCounts()
{
    QMap<std::optional<qint64>, int> counts;
    const QList<RecordMap> rows = m_helper.database().rows(QStringLiteral(
        "SELECT employeeId, COUNT(*) as c FROM documents WHERE isDeleted = 0 GROUP BY employeeId"));
    for (const RecordMap& row : rows) {
        const QVariant person = row.value(u"employeeId");
        const std::optional<qint64> key =
            person.isNull() ? std::nullopt : std::optional<qint64>(person.toLongLong());
        counts.insert(key, row.value(u"c").toInt());
    }
    return counts;
}

DocumentRecord DocumentQueries::insertDocument(DocumentRecord document)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    document.id = m_helper.database().insert(QStringLiteral("documents"), document.toMap());
    return document;
}

int DocumentQueries::updateDocument(const DocumentRecord& document)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    return m_helper.database().update(QStringLiteral("documents"), document.toMap());
}

void DocumentQueries::deleteDocument(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("documents"), id);
}

void DocumentQueries::moveToTrash(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().execute(
        QStringLiteral("UPDATE documents SET isDeleted = 1, deletedAt = ? WHERE id = ?"),
        {Clock::nowMs(), id});
}

void DocumentQueries::restoreFromTrash(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().execute(
        QStringLiteral("UPDATE documents SET isDeleted = 0, deletedAt = NULL WHERE id = ?"), {id});
}
