#include "db/schema_indexes.h"

#include <QSet>
#include <QtGlobal>

#include "db/document_queries.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "utils/app_error.h"

namespace {

bool hasColumns(SqliteDatabase& db, const SchemaIndexes::Index& index)
{
    QSet<QString> columns;
    for (const RecordMap& row :
         db.rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {index.table})) {
        columns.insert(row.value(u"name").toString());
    }
    for (const QStringList* needed : {&index.columns, &index.whereColumns}) {
        for (const QString& column : *needed) {
            if (!columns.contains(column)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

const QList<SchemaIndexes::Index>& SchemaIndexes::all()
{
    static const QList<Index> indexes = {
        // Balances by book, person and material, read from the index alone; a book's, a
        // person's and a material's rows in time order.
        {QStringLiteral("idx_cash_entries_book"),
         QStringLiteral("cash_entries"),
         {QStringLiteral("bookId"), QStringLiteral("ts"), QStringLiteral("isIncome"),
          QStringLiteral("amount")}},
        {QStringLiteral("idx_cari_hareketleri_person"),
         QStringLiteral("cari_hareketleri"),
         {QStringLiteral("employeeId"), QStringLiteral("ts"), QStringLiteral("tur"),
          QStringLiteral("amount")}},
        {QStringLiteral("idx_stok_hareketleri_material"),
         QStringLiteral("stok_hareketleri"),
         {QStringLiteral("malzemeId"), QStringLiteral("ts"), QStringLiteral("tur"),
          QStringLiteral("miktar")}},
        // The archive newest first, whole and by person or type, and its counts.
        {QStringLiteral("idx_documents_archive"),
         QStringLiteral("documents"),
         {QStringLiteral("isDeleted"), QStringLiteral("createdAt")}},
        {QStringLiteral("idx_documents_person"),
         QStringLiteral("documents"),
         {QStringLiteral("isDeleted"), QStringLiteral("employeeId"), QStringLiteral("createdAt")}},
        // Each person's latest expiry by type, read from the index alone (compliance).
        {QStringLiteral("idx_documents_compliance"),
         QStringLiteral("documents"),
         {QStringLiteral("isDeleted"), QStringLiteral("employeeId"), QStringLiteral("docType"),
          QStringLiteral("expiryDate")}},
        // The documents with an expiry (the dashboard's due ones, the agenda's), without a
        // walk through every row of the archive.
        {QStringLiteral("idx_documents_expiry"),
         QStringLiteral("documents"),
         {QStringLiteral("isDeleted"), QStringLiteral("expiryDate")},
         QStringLiteral("expiryDate IS NOT NULL")},
        {QStringLiteral("idx_documents_type"),
         QStringLiteral("documents"),
         {QStringLiteral("isDeleted"), QStringLiteral("docType"), QStringLiteral("createdAt")}},
        // The documents that hold text, counted without reading a page of it (statistics).
        {QStringLiteral("idx_documents_readable"),
         QStringLiteral("documents"),
         {QStringLiteral("isDeleted")},
         DocumentQueries::kHasText,
         {QStringLiteral("textContent")}},
        {QStringLiteral("idx_activity_log_ts"),
         QStringLiteral("activity_log"),
         {QStringLiteral("ts")}},
        {QStringLiteral("idx_attendance_day"),
         QStringLiteral("attendance"),
         {QStringLiteral("ymd")}},
        // One worker's items and one firm's crew, found without a walk through every firm's.
        {QStringLiteral("idx_zimmet_kayitlari_person"),
         QStringLiteral("zimmet_kayitlari"),
         {QStringLiteral("employeeId")}},
        {QStringLiteral("idx_taseron_calisanlari_firm"),
         QStringLiteral("taseron_calisanlari"),
         {QStringLiteral("taseronEmployeeId")}},
        // Links that deletions and project pages look up, only where they are set.
        {QStringLiteral("idx_cari_hareketleri_cash_entry"),
         QStringLiteral("cari_hareketleri"),
         {QStringLiteral("cashEntryId")},
         QStringLiteral("cashEntryId IS NOT NULL")},
        {QStringLiteral("idx_cash_entries_project"),
         QStringLiteral("cash_entries"),
         {QStringLiteral("projectId")},
         QStringLiteral("projectId IS NOT NULL")},
        {QStringLiteral("idx_cari_hareketleri_project"),
         QStringLiteral("cari_hareketleri"),
         {QStringLiteral("projectId")},
         QStringLiteral("projectId IS NOT NULL")},
        {QStringLiteral("idx_stok_hareketleri_project"),
         QStringLiteral("stok_hareketleri"),
         {QStringLiteral("projectId")},
         QStringLiteral("projectId IS NOT NULL")},
    };
    return indexes;
}

QList<const SchemaIndexes::Index*> SchemaIndexes::missing(SqliteDatabase& db)
{
    QSet<QString> existing;
    for (const RecordMap& row :
         db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"))) {
        existing.insert(row.value(u"name").toString());
    }
    QList<const Index*> lacking;
    for (const Index& index : all()) {
        if (!existing.contains(index.name) && hasColumns(db, index)) {
            lacking.append(&index);
        }
    }
    return lacking;
}

void SchemaIndexes::createAll(SqliteDatabase& db, const Progress& progress)
{
    try {
        const QList<const Index*> lacking = missing(db);
        // A file that has them all is not written to, nor locked for writing.
        if (lacking.isEmpty()) {
            return;
        }
        SqlTransaction transaction(db);
        int done = 0;
        for (const Index* index : lacking) {
            QString sql =
                QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                    .arg(index->name, index->table, index->columns.join(QStringLiteral(", ")));
            if (!index->where.isEmpty()) {
                sql += QStringLiteral(" WHERE ") + index->where;
            }
            db.execute(sql);
            if (progress) {
                progress(++done, int(lacking.size()));
            }
        }
        transaction.commit();
    } catch (const DatabaseError& error) {
        qWarning("Dizinler oluşturulamadı: %s", qUtf8Printable(error.message()));
    }
}
