/*
 * Reads and writes the rows of the documents table through the connection DatabaseHelper gives,
 * telling live documents from trashed ones by `isDeleted`. The list reads pair a column set, whole
 * rows or the summary's columns without page text, with one shared filter and order, so both forms
 * of a list agree. Counts and expiry facts use statements of their own. Inserts and updates check
 * the linked person and write the row in one transaction, committing last; a failed check throws
 * before the row is written.
 */
#include "db/document_queries.h"

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "utils/clock.h"

namespace {

const QString kWholeRow = QStringLiteral("*");

// Filters and orders shared by the whole-row lists and their summaries. On equal times the
// newer id comes first, the order the archive indexes give anyway.
const QString kArchive = QStringLiteral("isDeleted = 0 ORDER BY createdAt DESC, id DESC");
const QString kOfType =
    QStringLiteral("docType = ? AND isDeleted = 0 ORDER BY createdAt DESC, id DESC");
const QString kOfPerson =
    QStringLiteral("employeeId = ? AND isDeleted = 0 ORDER BY createdAt DESC, id DESC");
// `employeeId = NULL` would match no row, so the inbox needs its own clause instead of kOfPerson
// bound to nothing.
const QString kUnassigned =
    QStringLiteral("employeeId IS NULL AND isDeleted = 0 ORDER BY createdAt DESC, id DESC");
const QString kVersions = QStringLiteral("groupId = ? AND isDeleted = 0 ORDER BY version ASC");
// SQLite sorts NULL lowest, so a trashed row without a deletedAt comes last here.
const QString kTrash = QStringLiteral("isDeleted = 1 ORDER BY deletedAt DESC, id DESC");

// `columns` and `clause` become part of the SQL, so they must be fixed text; outside values go
// through `args`, in the order of the `?` marks. `R` must suit the columns: DocumentRecord with
// `*`, DocumentSummary with its own list, which lacks the page text.
template <class R>
QList<R> select(DatabaseHelper& helper, const QString& columns, const QString& clause,
                const QVariantList& args = {})
{
    return helper.database().query<R>(
        QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM documents WHERE ") + clause,
        args);
}

// The rows of a statement that selects a person, a type and an expiry, in that order.
QList<DocumentQueries::ComplianceFact> readFacts(SqlStatement statement)
{
    QList<DocumentQueries::ComplianceFact> facts;
    while (statement.step()) {
        DocumentQueries::ComplianceFact fact;
        // NULL is kept as none rather than read as a number: an unassigned document has no person,
        // and MAX over a type's documents gives NULL when none has an expiry.
        if (!statement.isNull(0)) {
            fact.employeeId = statement.columnInt(0);
        }
        fact.docType = statement.columnText(1);
        if (!statement.isNull(2)) {
            fact.expiryDate = statement.columnInt(2);
        }
        facts.append(fact);
    }
    return facts;
}

// The condition that keeps one person's documents, when one is asked for; bound last.
QString ofPerson(const std::optional<qint64>& personId)
{
    // The clause adds a `?` only when a person is given, so the caller must bind the id under the
    // same condition.
    return personId ? QStringLiteral(" AND employeeId = ?") : QString();
}

const QString kTable = QStringLiteral("documents");

// What a document names: the person it is given to, none while it waits in the inbox.
void requirePerson(const LinkedRecords& links, std::optional<qint64> personId)
{
    links.requireIfSet(LinkedRecords::Kind::person, personId);
}

// The person the stored document `id` is given to; none in the inbox or for no such row.
std::optional<qint64> heldPerson(SqliteDatabase& db, qint64 id)
{
    const QVariant held =
        db.scalar(QStringLiteral("SELECT employeeId FROM documents WHERE id = ?"), {id});
    return held.isValid() ? std::optional(held.toLongLong()) : std::nullopt;
}

// Writes the columns of `document` over its stored row once, in the write's own transaction,
// the row is found and the person it names anew is too; the person the row holds already
// passes, even one deleted meanwhile.
template <class D>
int updateChecked(DatabaseHelper& helper, const D& document)
{
    // Declared before `links`, so it is destroyed after it: a transaction that `links` began has
    // ended by the time the scope closes.
    const DataChangeHub::Scope scope(helper.changes());
    LinkedRecords links(helper.database());
    links.requireEdited(kTable, document.id);
    // requireEdited has thrown for a missing id or row, so `document.id` has a value here. The
    // held person must be collected before the check below: if the row holds person 4, since
    // deleted, saving with 4 passes, while changing to 5 looks 5 up.
    links.passHeld(heldPerson(helper.database(), *document.id), requirePerson);
    requirePerson(links, document.employeeId);
    const int changed = helper.database().update(kTable, document.toMap());
    links.commit();
    return changed;
}

}  // namespace

DocumentQueries::PageKey DocumentQueries::PageKey::of(const DocumentSummary& last)
{
    // The id is part of the key because several documents can share a creation time; the time
    // alone could not tell which of them were already shown.
    return {last.createdAt, last.id.value_or(0)};
}

QList<DocumentRecord> DocumentQueries::getAllDocuments()
{
    return select<DocumentRecord>(m_helper, kWholeRow, kArchive);
}

QList<DocumentRecord> DocumentQueries::getDocumentsByType(const QString& docType)
{
    return select<DocumentRecord>(m_helper, kWholeRow, kOfType, {docType});
}

QList<DocumentRecord> DocumentQueries::getDocumentsForEmployee(qint64 employeeId)
{
    return select<DocumentRecord>(m_helper, kWholeRow, kOfPerson, {employeeId});
}

QList<DocumentRecord> DocumentQueries::getUnassigned()
{
    return select<DocumentRecord>(m_helper, kWholeRow, kUnassigned);
}

QList<DocumentRecord> DocumentQueries::getVersions(const QString& groupId)
{
    return select<DocumentRecord>(m_helper, kWholeRow, kVersions, {groupId});
}

QList<DocumentRecord> DocumentQueries::getTrash()
{
    return select<DocumentRecord>(m_helper, kWholeRow, kTrash);
}

QList<DocumentRecord> DocumentQueries::getExpiredTrash()
{
    // A plain difference of milliseconds: no calendar or daylight-saving adjustment.
    const qint64 limit = Clock::nowMs() - kTrashRetentionMs;
    // The bound is strict: with the retention of 2,592,000,000 ms, a document trashed exactly that
    // long ago stays and one trashed a millisecond earlier is listed. A trashed row without a
    // deletedAt is never listed.
    return select<DocumentRecord>(
        m_helper, kWholeRow,
        QStringLiteral("isDeleted = 1 AND deletedAt IS NOT NULL AND deletedAt < ?"), {limit});
}

void DocumentQueries::forEachDocumentText(
    const std::function<void(DocumentRecord, QStringView)>& read)
{
    // The text under another name: the record kit leaves it out of the record.
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT ") + DocumentSummary::columns() +
        QStringLiteral(", textContent AS pageText FROM documents WHERE ") + kArchive);
    // pageText is selected last, so its index follows the column count and stays right when a
    // field is added to the record.
    const int text = statement.columnCount() - 1;
    const SqlStatement::RowSource source(statement);
    const MapReader row(source);
    while (statement.step()) {
        read(DocumentSummary::fromMap(row).withoutText(), statement.columnTextView(text));
    }
}

QList<DocumentSummary> DocumentQueries::getAllDocumentsSummary()
{
    return select<DocumentSummary>(m_helper, DocumentSummary::columns(), kArchive);
}

QList<DocumentSummary> DocumentQueries::getDocumentsByTypeSummary(const QString& docType)
{
    return select<DocumentSummary>(m_helper, DocumentSummary::columns(), kOfType, {docType});
}

QList<DocumentSummary> DocumentQueries::getDocumentsForEmployeeSummary(qint64 employeeId)
{
    return select<DocumentSummary>(m_helper, DocumentSummary::columns(), kOfPerson, {employeeId});
}

QList<DocumentSummary> DocumentQueries::getUnassignedSummary()
{
    return select<DocumentSummary>(m_helper, DocumentSummary::columns(), kUnassigned);
}

QList<DocumentSummary> DocumentQueries::getVersionsSummary(const QString& groupId)
{
    return select<DocumentSummary>(m_helper, DocumentSummary::columns(), kVersions, {groupId});
}

QList<DocumentSummary> DocumentQueries::getTrashSummary()
{
    return select<DocumentSummary>(m_helper, DocumentSummary::columns(), kTrash);
}

QList<DocumentSummary> DocumentQueries::getDocumentsPage(int limit, std::optional<PageKey> after)
{
    // The row value walks the archive index from the key on, whatever the page's depth.
    if (!after) {
        return select<DocumentSummary>(m_helper, DocumentSummary::columns(),
                                       kArchive + QStringLiteral(" LIMIT ?"), {limit});
    }
    // Row values compare the time first and the id on a tie. After the key (500, 7) come (500, 6)
    // and then (499, 9), while (500, 8) belongs to an earlier page. The order must stay that of
    // kArchive, which the first page uses, or pages would overlap or leave gaps.
    return select<DocumentSummary>(m_helper, DocumentSummary::columns(),
                                   QStringLiteral("isDeleted = 0 AND (createdAt, id) < (?, ?) "
                                                  "ORDER BY createdAt DESC, id DESC LIMIT ?"),
                                   {after->createdAt, after->id, limit});
}

QList<DocumentQueries::ComplianceFact> DocumentQueries::complianceFacts()
{
    // Read from the compliance index alone.
    return readFacts(m_helper.database().prepare(QStringLiteral(
        "SELECT employeeId, docType, MAX(expiryDate) FROM documents "
        "WHERE isDeleted = 0 AND employeeId IS NOT NULL GROUP BY employeeId, docType")));
}

QList<DocumentQueries::ComplianceFact> DocumentQueries::complianceFactsOf(
    const QStringList& types, std::optional<qint64> personId)
{
    if (types.isEmpty()) {
        return {};
    }
    QVariantList values;
    values.reserve(types.size() + 1);
    for (const QString& type : types) {
        values.append(type);
    }
    // The person's mark stands after the IN list, so the id is appended last. Two types and person
    // 7 give `IN (?,?) AND employeeId = ?` with the two types and then 7 as values.
    if (personId) {
        values.append(*personId);
    }
    const QString marks = QStringList(types.size(), QStringLiteral("?")).join(QLatin1Char(','));
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT employeeId, docType, MAX(expiryDate) FROM documents "
                       "WHERE isDeleted = 0 AND employeeId IS NOT NULL AND docType IN (") +
        marks + QLatin1Char(')') + ofPerson(personId) +
        QStringLiteral(" GROUP BY employeeId, docType"));
    statement.bindAll(values);
    return readFacts(std::move(statement));
}

QList<DocumentQueries::ComplianceFact> DocumentQueries::documentFacts(
    std::optional<qint64> personId)
{
    // Unlike the two reads above, this one neither groups nor filters out a NULL employeeId: a
    // person with two documents of one type gives two facts, and unassigned documents appear with
    // no person unless one person is asked for.
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral(
            "SELECT employeeId, docType, expiryDate FROM documents WHERE isDeleted = 0") +
        ofPerson(personId));
    if (personId) {
        statement.bind(1, *personId);
    }
    return readFacts(std::move(statement));
}

QList<DueDocument> DocumentQueries::dueDocuments(qint64 limitMs, std::optional<qint64> personId)
{
    // "IS NOT NULL" lets the expiry index find the due rows instead of walking the whole
    // archive; the columns are read by their place, in the order they are selected.
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT id, employeeId, title, filePath, docType, expiryDate FROM documents "
                       "WHERE isDeleted = 0 AND expiryDate IS NOT NULL AND expiryDate < ?") +
        ofPerson(personId) + QStringLiteral(" ORDER BY createdAt DESC, id DESC"));
    statement.bind(1, limitMs);
    if (personId) {
        statement.bind(2, *personId);
    }
    QList<DueDocument> documents;
    while (statement.step()) {
        DueDocument& document = documents.emplace_back();
        document.id = statement.columnInt(0);
        if (!statement.isNull(1)) {
            document.employeeId = statement.columnInt(1);
        }
        document.title = statement.columnText(2);
        document.filePath = statement.columnText(3);
        // An older file may hold NULL for an unrecognised type, which the record reads so.
        document.docType =
            statement.isNull(4) ? DocumentRecord::kUnknownType : statement.columnText(4);
        document.expiryDate = statement.columnInt(5);
    }
    return documents;
}

std::pair<int, int> DocumentQueries::expiryCounts(qint64 nowMs, qint64 soonEndMs,
                                                  std::optional<qint64> personId)
{
    // Numbered marks let one value serve twice: ?1 is the present time in both sums. A comparison
    // is 1 or 0 in SQLite, so SUM counts the matches. With now 100 and soon end 200, expiries 99,
    // 100, 199 and 200 give 1 expired and 2 soon; 200 is in neither.
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT SUM(expiryDate < ?1), SUM(expiryDate >= ?1 AND expiryDate < ?2) "
                       "FROM documents WHERE isDeleted = 0 AND expiryDate IS NOT NULL") +
        (personId ? QStringLiteral(" AND employeeId = ?3") : QString()));
    statement.bindAll(personId ? QVariantList{nowMs, soonEndMs, *personId}
                               : QVariantList{nowMs, soonEndMs});
    if (!statement.step()) {
        return {0, 0};
    }
    return {int(statement.columnInt(0)), int(statement.columnInt(1))};
}

int DocumentQueries::archiveSize(std::optional<qint64> personId)
{
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT COUNT(*) FROM documents WHERE isDeleted = 0") + ofPerson(personId));
    if (personId) {
        statement.bind(1, *personId);
    }
    return statement.step() ? int(statement.columnInt(0)) : 0;
}

// NULL text stays NULL through trim and the comparison is then not true, so a document without
// text does not count. SQLite's trim drops only spaces by default, hence the listed characters. A
// partial index is used only when the query's condition implies the index's, so a change here has
// to reach the index too.
const QString DocumentQueries::kHasText = QStringLiteral(
    "trim(textContent, char(32, 9, 10, 11, 12, 13, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, "
    "8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)) <> ''");

QList<qint64> DocumentQueries::createdTimes()
{
    QList<qint64> times;
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT createdAt FROM documents WHERE isDeleted = 0"));
    while (statement.step()) {
        times.append(statement.columnInt(0));
    }
    return times;
}

int DocumentQueries::readableCount()
{
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT COUNT(*) FROM documents WHERE isDeleted = 0 AND ") + kHasText);
    return statement.step() ? int(statement.columnInt(0)) : 0;
}

QMap<QString, int> DocumentQueries::typeCounts()
{
    QMap<QString, int> counts;
    SqlStatement statement = m_helper.database().prepare(QStringLiteral(
        "SELECT docType, COUNT(*) as c FROM documents WHERE isDeleted = 0 GROUP BY docType"));
    while (statement.step()) {
        // GROUP BY keeps NULL and the unknown type as two groups that map to one key, so their
        // counts are added: 2 and 5 end as 7. A plain insert would keep only the later one.
        const QString key =
            statement.isNull(0) ? DocumentRecord::kUnknownType : statement.columnText(0);
        // An older file may hold NULL beside "Belirsiz"; both count as unrecognised.
        counts[key] += int(statement.columnInt(1));
    }
    return counts;
}

QMap<std::optional<qint64>, int> DocumentQueries::documentCounts()
{
    QMap<std::optional<qint64>, int> counts;
    SqlStatement statement = m_helper.database().prepare(QStringLiteral(
        "SELECT employeeId, COUNT(*) as c FROM documents WHERE isDeleted = 0 GROUP BY employeeId"));
    while (statement.step()) {
        const std::optional<qint64> key =
            statement.isNull(0) ? std::nullopt : std::optional<qint64>(statement.columnInt(0));
        // Each person, and NULL, forms one group, so a key comes once and nothing needs adding up.
        // The entry without a person sorts first in the map.
        counts.insert(key, int(statement.columnInt(1)));
    }
    return counts;
}

DocumentRecord DocumentQueries::insertDocument(DocumentRecord document)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    LinkedRecords links(m_helper.database());
    requirePerson(links, document.employeeId);
    document.id = m_helper.database().insert(kTable, document.toMap());
    links.commit();
    return document;
}

int DocumentQueries::updateDocument(const DocumentRecord& document)
{
    return updateChecked(m_helper, document);
}

void DocumentQueries::assignDocument(const DocumentRecord& document)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    LinkedRecords links(m_helper.database());
    links.requireEdited(QStringLiteral("documents"), document.id);
    // Unlike updateDocument, the person is looked up even when the row already holds it, so
    // assigning to somebody deleted since is refused. A record without a person skips this check.
    links.requireIfSet(LinkedRecords::Kind::person, document.employeeId);
    m_helper.database().update(QStringLiteral("documents"), document.toMap());
    links.commit();
}

int DocumentQueries::updateDocument(const DocumentSummary& document)
{
    return updateChecked(m_helper, document);
}

void DocumentQueries::deleteDocument(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("documents"), id);
}

void DocumentQueries::moveToTrash(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    // Flag and time change together, since getExpiredTrash measures from deletedAt. Calling this
    // on a document already in the trash restarts its retention.
    m_helper.database().updateColumns(QStringLiteral("documents"), id,
                                      QStringLiteral("isDeleted = 1, deletedAt = ?"),
                                      {Clock::nowMs()});
}

void DocumentQueries::restoreFromTrash(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().updateColumns(QStringLiteral("documents"), id,
                                      QStringLiteral("isDeleted = 0, deletedAt = NULL"), {});
}
