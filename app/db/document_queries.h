#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

#include "models/document_summary.h"
#include "models/document_record.h"
#include "models/due_document.h"

class DatabaseHelper;

// The document archive and its trash (table `documents`).
class DocumentQueries {
public:
    explicit DocumentQueries(DatabaseHelper& helper) : m_helper(helper) {}
    DocumentQueries(const DocumentQueries&) = delete;
    DocumentQueries& operator=(const DocumentQueries&) = delete;

    // A document stays in the trash this long before the start-up purge removes it.
    static constexpr qint64 kTrashRetentionMs = 30LL * 24 * 60 * 60 * 1000;

    // Where a page of the archive ends: the last document's creation time and id.
    struct PageKey {
        qint64 createdAt = 0;
        qint64 id = 0;
        static PageKey of(const DocumentSummary& last);
    };
    // What compliance needs of the archive: each person's latest expiry of each type.
    struct ComplianceFact {
        std::optional<qint64> employeeId;
        QString docType;
        std::optional<qint64> expiryDate;  // none when no document of the type has one
    };

    // Lists of whole rows, page text included. They leave out the trash and come newest first
    // (the newer id first on equal times).
    QList<DocumentRecord> getAllDocuments();
    QList<DocumentRecord> getDocumentsByType(const QString& docType);
    QList<DocumentRecord> getDocumentsForEmployee(qint64 employeeId);
    QList<DocumentRecord> getUnassigned();
    // The versions of one group outside the trash, oldest version first.
    QList<DocumentRecord> getVersions(const QString& groupId);
    QList<DocumentRecord> getTrash();
    // Trashed documents whose time in the trash is more than the retention.
    QList<DocumentRecord> getExpiredTrash();

    // The archive of getAllDocuments, row by row in its order in one statement: `read` gets
    // each record without its page text, and the text apart, valid only during the call.
    void forEachDocumentText(const std::function<void(DocumentRecord, QStringView)>& read);

    // The same lists, with the same filters and order, read without the page text.
    QList<DocumentSummary> getAllDocumentsSummary();
    QList<DocumentSummary> getDocumentsByTypeSummary(const QString& docType);
    QList<DocumentSummary> getDocumentsForEmployeeSummary(qint64 employeeId);
    QList<DocumentSummary> getUnassignedSummary();
    QList<DocumentSummary> getVersionsSummary(const QString& groupId);
    QList<DocumentSummary> getTrashSummary();
    // The archive in the order of getAllDocuments, at most `limit` documents after the page
    // that ended at `after` (from the start without it). Pages follow the rows, not positions:
    // documents added or trashed meanwhile neither repeat nor skip a row.
    QList<DocumentSummary> getDocumentsPage(int limit, std::optional<PageKey> after = {});
    // One fact per person and type outside the trash, for ComplianceEngine::computeFromFacts.
    QList<ComplianceFact> complianceFacts();
    // The same facts of the given types alone; none for no type. These reads and the four
    // below take the documents of one person alone when `personId` is given.
    QList<ComplianceFact> complianceFactsOf(const QStringList& types,
                                            std::optional<qint64> personId = std::nullopt);
    // One fact per document outside the trash, with its own expiry, in no particular order;
    // read from the compliance index alone.
    QList<ComplianceFact> documentFacts(std::optional<qint64> personId = std::nullopt);

    // The documents outside the trash with an expiry before `limitMs`, in the archive's order,
    // each as its line in a list of due documents shows it.
    QList<DueDocument> dueDocuments(qint64 limitMs, std::optional<qint64> personId = std::nullopt);
    // How many documents outside the trash expired before `nowMs`, and how many expire from
    // then until before `soonEndMs`; read from the expiry index alone.
    std::pair<int, int> expiryCounts(qint64 nowMs, qint64 soonEndMs,
                                     std::optional<qint64> personId = std::nullopt);
    // How many documents are outside the trash, counted on the archive index.
    int archiveSize(std::optional<qint64> personId = std::nullopt);

    // The creation time of every document outside the trash, read from the archive index.
    QList<qint64> createdTimes();
    // How many documents outside the trash hold text once trimmed, read from the partial
    // index made for it.
    int readableCount();
    // The condition of a document that holds text: trimmed of every white space that
    // QString::trimmed drops. The readable-text index is made with exactly this condition.
    static const QString kHasText;

    // Documents outside the trash by type, and by person (none: without a person).
    QMap<QString, int> typeCounts();
    QMap<std::optional<qint64>, int> documentCounts();
    // Yields the record with its new id. Neither insert nor update touches the trash state.
    // Each finds the person it names in its own transaction, or is refused in Turkish with
    // nothing written; an update keeps the person its row holds already, even one deleted
    // since, and a row gone meanwhile is refused as gone.
    DocumentRecord insertDocument(DocumentRecord document);
    int updateDocument(const DocumentRecord& document);
    // The document written with the person it is given to, once the document and that person
    // are found in the write's own transaction: one deleted meanwhile is refused in Turkish.
    void assignDocument(const DocumentRecord& document);
    // Writes every column of the summary; the stored page text stays as it is.
    int updateDocument(const DocumentSummary& document);
    void deleteDocument(qint64 id);
    void moveToTrash(qint64 id);
    void restoreFromTrash(qint64 id);

private:
    DatabaseHelper& m_helper;
};
