#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

#include "models/document_record.h"

class DatabaseHelper;

// The document archive and its trash (table `documents`).
class DocumentQueries {
public:
    explicit DocumentQueries(DatabaseHelper& helper) : m_helper(helper) {}
    DocumentQueries(const DocumentQueries&) = delete;
    DocumentQueries& operator=(const DocumentQueries&) = delete;

    // A document stays in the trash this long before the start-up purge removes it.
    static constexpr qint64 kTrashRetentionMs = 30LL * 24 * 60 * 60 * 1000;
    // Lists leave out the trash and come newest first.
    QList<DocumentRecord> getAllDocuments();
    QList<DocumentRecord> getDocumentsByType(const QString& docType);
    QList<DocumentRecord> getDocumentsForEmployee(qint64 employeeId);
    QList<DocumentRecord> getUnassigned();
    // The versions of one group outside the trash, oldest version first.
    QList<DocumentRecord> getVersions(const QString& groupId);
    QList<DocumentRecord> getTrash();
    // Trashed documents whose time in the trash is more than the retention.
    QList<DocumentRecord> getExpiredTrash();
    // Documents outside the trash by type, and by person (none: without a person).
    QMap<QString, int> typeCounts();
    QMap<std::optional<qint64>, int> documentCounts();
    // Yields the record with its new id. Neither insert nor update touches the trash state.
    DocumentRecord insertDocument(DocumentRecord document);
    int updateDocument(const DocumentRecord& document);
    void deleteDocument(qint64 id);
    void moveToTrash(qint64 id);
    void restoreFromTrash(qint64 id);

private:
    DatabaseHelper& m_helper;
};
