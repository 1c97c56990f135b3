// AppState's document operations: reads, the archive writer, trash, versions and the
// duplicate checks.
#include "providers/app_state.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QtDebug>

#include <algorithm>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "engine/doc_classifier.h"
#include "engine/duplicate_finder.h"
#include "engine/name_matcher.h"
#include "services/notification_service.h"
#include "services/pdf_service.h"
#include "services/storage_service.h"
#include "services/worker_task.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

// Action texts of the activity log; the function passed beside one of them gives the detail: a
// document's title, a count, or a type with its version.
const QString kTrashed = QStringLiteral("Çöpe taşındı");
const QString kRestored = QStringLiteral("Çöpten geri alındı");
const QString kDeleted = QStringLiteral("Kalıcı silindi");
const QString kReclassified = QStringLiteral("Yeniden sınıflandırma");
const QString kImported = QStringLiteral("İçe aktarma");
const QString kNewVersion = QStringLiteral("Yeni sürüm");

// The classifier yields QDateTime while records keep milliseconds since the epoch. A missing date
// stays missing rather than becoming 0, so that reclassifyLocally can compare it with a record's
// own optional date.
std::optional<qint64> toMs(const std::optional<QDateTime>& moment)
{
    return moment ? std::optional<qint64>(moment->toMSecsSinceEpoch()) : std::nullopt;
}

// The bytes to store with the page count that belongs to them. They travel together because
// falling back to the whole source changes both: 3 pages cut from a source of 10 count as 3, the
// whole file as 10.
struct SegmentFile {
    QByteArray bytes;
    int pageCount = 0;
};

// The segment's pages cut into a PDF of their own. A source read as one page (Import keeps an
// unreadable PDF that way) is stored as it came, and so is one whose pages cannot all be cut
// (a page tree that qpdf follows otherwise than the text reader did): the whole file rather
// than a PDF short of pages.
SegmentFile segmentFile(const PlanSegment& segment)
{
    const SourceDoc& source = segment.source;
    const auto whole = [&source] {
        return SegmentFile{source.bytes, int(source.pageTexts.size())};
    };
    if (source.pageTexts.size() == 1 && segment.pageIndexes == QList<int>{0}) {
        return whole();
    }
    try {
        return {PdfService::extractPages(source.bytes, segment.pageIndexes,
                                         int(source.pageTexts.size())),
                int(segment.pageIndexes.size())};
    } catch (const AppError&) {
        // An AppError alone leads to the whole file. Another exception goes on to storePlan, which
        // stops the import at this segment.
        return whole();
    }
}

}  // namespace

QCoro::Task<QList<DocumentRecord>> AppState::allDocuments()
{
    const std::shared_ptr<DataRepository> repo = repository();
    // The office's archive changes without word to this machine: read it every time.
    if (!LocalDataRepository::readsThisMachine(repo)) {
        co_return co_await repo->getAllDocuments();
    }
    if (m_archive) {
        // A copy that shares the kept list: co_return of the member itself would move it out
        // (QCoro takes a non-const lvalue as a forwarding reference) and empty the archive
        // for the next screen that asks.
        const QList<DocumentRecord> shared = *m_archive;
        co_return shared;
    }
    // forgetArchive raises the revision when documents change. If it was 4 here and a write makes
    // it 5 during the wait, the caller still gets its list, but the list is not kept for the next
    // one.
    const int revision = m_archiveRevision;
    // The function runs on the reader and touches no member of this state; it reaches the database
    // through the helper's own instance.
    QFuture<QList<DocumentRecord>> reading = database().reader().run(
        [] { return DatabaseHelper::instance().documents().getAllDocuments(); });
    QList<DocumentRecord> documents = co_await reading;
    // Kept only when no document changed meanwhile; every screen then shares this one copy.
    if (revision == m_archiveRevision) {
        // The assignment shares the list's data with the caller's copy. That sharing is what
        // releaseUnheldArchive tests: once the other holders are gone the kept list is detached,
        // and the timer started below drops it.
        m_archive = documents;
        m_archiveWatch.start();
    }
    co_return documents;
}

// Tries the cheapest source first: this machine's narrow read, then the office's narrow read, then
// whole rows reduced here. Without `dueBeforeMs` the due list stays empty on the local road and in
// the loop at the end.
QCoro::Task<ArchiveGlance> AppState::archiveGlance(std::optional<qint64> dueBeforeMs)
{
    ArchiveGlance glance;
    // Locally the page texts stay unread: at 50,000 documents they were most of a second.
    const std::shared_ptr<DataRepository> repo = repository();
    if (LocalDataRepository::readsThisMachine(repo)) {
        // Both queries go in one run on the reader, so the window's thread waits once. The limit
        // is captured by value because the function runs on another thread.
        QFuture<ArchiveGlance> reading = database().reader().run([dueBeforeMs] {
            ArchiveGlance read;
            DocumentQueries& documents = DatabaseHelper::instance().documents();
            read.facts = documents.documentFacts();
            if (dueBeforeMs) {
                read.dueBefore = documents.dueDocuments(*dueBeforeMs);
            }
            return read;
        });
        co_return co_await reading;
    }
    // A client asks the office for these columns alone; an office of an older version knows no
    // such read and sends its whole rows instead.
    if (const auto office = std::dynamic_pointer_cast<RemoteDataRepository>(repo)) {
        std::optional<RemoteDataRepository::Glance> read =
            co_await office->archiveGlance(dueBeforeMs);
        // An empty result is no failure: it falls through to the whole-row loop below, whereas an
        // exception from the read goes to the caller.
        if (read) {
            glance.facts = std::move(read->facts);
            glance.dueBefore = std::move(read->dueBefore);
            co_return glance;
        }
    }
    for (const DocumentRecord& document : co_await allDocuments()) {
        glance.facts.append({document.employeeId, document.docType, document.expiryDate});
        // The limit itself is outside: with a limit of 1000 an expiry of 999 is due and one of
        // 1000 is not. A document without an expiry still counts in the facts but is not due.
        if (dueBeforeMs && document.expiryDate && *document.expiryDate < *dueBeforeMs) {
            glance.dueBefore.append(DueDocument::of(document));
        }
    }
    co_return glance;
}

QCoro::Task<QList<DocumentRecord>> AppState::documentsFor(qint64 personId)
{
    // Goes through the repository, so a client sees the office's documents of that person. The
    // reads by type, trash and version group below ask this machine's database directly.
    co_return co_await repository()->getDocumentsForEmployee(personId);
}

QCoro::Task<QList<DocumentRecord>> AppState::documentsForType(QString type)
{
    // Nothing is awaited here: the query runs on the calling thread and the task is finished when
    // it returns.
    co_return database().documents().getDocumentsByType(type);
}

QCoro::Task<QList<DocumentRecord>> AppState::getTrash()
{
    co_return database().documents().getTrash();
}

QCoro::Task<QList<DocumentRecord>> AppState::getVersions(QString groupId)
{
    co_return database().documents().getVersions(groupId);
}

// Finds the row whether or not it is in the trash, since the query filters by id alone. The writes
// below use it for the title, file path and expiry as they are stored.
std::optional<DocumentRecord> AppState::storedDocument(qint64 id)
{
    return database().database().queryOne<DocumentRecord>(
        QStringLiteral("SELECT * FROM documents WHERE id = ? LIMIT 1"), {id});
}

// Looks in the loaded persons, so a missing id and an id that is not among them both give
// "İsimsiz".
QString AppState::personNameFor(std::optional<qint64> personId) const
{
    const std::optional<Employee> person = employeeById(personId);
    return person ? person->fullName : kUnnamedPerson;
}

// Needs an expiry, a loaded person and a stored id, and quietly does nothing when one is missing.
// The id is the key by which cancelFor later withdraws the warning.
void AppState::scheduleExpiryOf(const DocumentRecord& document)
{
    const std::optional<Employee> person = employeeById(document.employeeId);
    if (!document.expiryDate || !person || !document.id) {
        return;
    }
    NotificationService::instance().scheduleExpiry(
        document.docType, person->fullName, QDateTime::fromMSecsSinceEpoch(*document.expiryDate),
        *document.id);
}

QCoro::Task<std::optional<QString>> AppState::assignDocument(DocumentRecord document,
                                                             std::optional<qint64> personId)
{
    // The document writes share this shape: refuse on a client, do the whole local write without
    // waiting, then reload. The raised own-write count is therefore back down before the first
    // wait of load().
    requireLocalDocuments();
    const std::optional<QString> learned = assignLocally(std::move(document), personId);
    co_await load();
    co_return learned;
}

std::optional<QString> AppState::assignLocally(DocumentRecord document,
                                               std::optional<qint64> personId)
{
    // While the count is raised, onTablesChanged still drops the kept archive but starts no
    // refresh, as the caller reloads anyway. It is declared before the scope and so destroyed
    // after it: what the scope announces at its end still finds the count raised. The rollback
    // also holds when an exception leaves the function.
    const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
    const DataChangeHub::Scope scope(database().changes());
    document.employeeId = personId;
    database().documents().assignDocument(document);
    // Taking a document away from its person (no `personId`) teaches no name.
    return personId ? learnName(document, *personId) : std::nullopt;
}

// Takes the name found in the document's text as a new alias of the person it was just assigned
// to, so that later documents with that spelling can match. Yields none when the person is not
// loaded, the text holds no name, or the name is already covered by this person or another.
std::optional<QString> AppState::learnName(const DocumentRecord& document, qint64 personId)
{
    const auto person = std::find_if(m_employees.begin(), m_employees.end(),
                                     [personId](const Employee& e) { return e.id == personId; });
    if (person == m_employees.end()) {
        return std::nullopt;
    }
    const std::optional<QString> candidate =
        NameMatcher::extractNameCandidate(document.textContent);
    if (!candidate) {
        return std::nullopt;
    }
    // Matched against this person alone first. A score of 0.92 means the name is recognised
    // already and nothing is learned; 0.85 goes on to the checks below.
    const std::optional<MatchResult> own = NameMatcher::bestMatch(*candidate, {*person});
    if (own && own->score >= kAliasMatchThreshold) {
        return std::nullopt;
    }
    // Compared in normalized form on both sides, so a spelling that differs only in what normalize
    // removes is not stored as a second alias, whatever its score was.
    const QString normalized = NameMatcher::normalize(*candidate);
    if (normalized == NameMatcher::normalize(person->fullName)) {
        return std::nullopt;
    }
    for (const QString& alias : person->aliases) {
        if (normalized == NameMatcher::normalize(alias)) {
            return std::nullopt;
        }
    }
    const std::optional<MatchResult> anyone = NameMatcher::bestMatch(*candidate, m_employees);
    // A name that fits somebody else at 0.9 or more is not learned: as an alias here it would
    // point to two persons.
    if (anyone && anyone->score >= kAliasMatchThreshold && anyone->employee.id != personId) {
        return std::nullopt;
    }
    Employee updated = *person;
    updated.aliases.append(*candidate);
    // The database is written first and the loaded person replaced afterwards, so a failed write
    // leaves the list in memory as it was.
    database().persons().updateEmployee(updated);
    *person = updated;
    return candidate;
}

QCoro::Task<> AppState::moveToTrash(qint64 documentId)
{
    requireLocalDocuments();
    trashLocally(documentId);
    co_await load();
}

void AppState::trashLocally(qint64 documentId)
{
    const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
    const DataChangeHub::Scope scope(database().changes());
    // Read for the log's detail; when there is no such row the detail is an empty text.
    const std::optional<DocumentRecord> document = storedDocument(documentId);
    database().documents().moveToTrash(documentId);
    // A document in the trash must not warn of its expiry; restoreLocally schedules the warning
    // again.
    NotificationService::instance().cancelFor(documentId);
    database().activity().logAfterCommit(
        kTrashed, [&]() -> QString { return document ? document->title : QString(); });
}

QCoro::Task<> AppState::restoreFromTrash(qint64 documentId)
{
    requireLocalDocuments();
    restoreLocally(documentId);
    co_await load();
}

void AppState::restoreLocally(qint64 documentId)
{
    const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
    const DataChangeHub::Scope scope(database().changes());
    database().documents().restoreFromTrash(documentId);
    // Read after the restore, so that the warning and the log use the row as it now stands.
    const std::optional<DocumentRecord> document = storedDocument(documentId);
    if (document) {
        scheduleExpiryOf(*document);
    }
    database().activity().logAfterCommit(
        kRestored, [&]() -> QString { return document ? document->title : QString(); });
}

QCoro::Task<> AppState::deleteDocument(qint64 documentId)
{
    requireLocalDocuments();
    deleteLocally(documentId);
    co_await load();
}

void AppState::deleteLocally(qint64 documentId)
{
    const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
    const DataChangeHub::Scope scope(database().changes());
    // Must come before the delete: afterwards neither the title for the log nor the path of the
    // file could be read.
    const std::optional<DocumentRecord> document = storedDocument(documentId);
    // As the bin's purge: the row first, then the file the row itself names. A document gone
    // meanwhile is refused here and leaves every file as it is.
    database().documents().deleteDocument(documentId);
    // Comes after the delete, so a refused delete keeps the document's warning.
    NotificationService::instance().cancelFor(documentId);
    if (document) {
        try {
            StorageService::deleteStoredFile(document->filePath);
        } catch (const AppError& error) {
            // The row is gone; a file that cannot be removed only takes room.
            qWarning().noquote() << error.message();
        }
    }
    database().activity().logAfterCommit(
        kDeleted, [&]() -> QString { return document ? document->title : QString(); });
}

QCoro::Task<> AppState::purgeOldTrash()
{
    // With nothing expired the lists are unchanged and the reload is spared.
    if (purgeLocally() > 0) {
        co_await load();
    }
}

void AppState::purgeOldTrashAtStart()
{
    try {
        purgeLocally();
    } catch (const std::exception& failure) {
        // The trash is purged again at the next start.
        qWarning().noquote() << failureText(failure);
    }
}

// Works in two steps, the rows in one transaction and then the files. Yields how many rows were
// deleted, whether or not their files could be removed.
int AppState::purgeLocally()
{
    QList<DocumentRecord> expired;
    {
        const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
        const DataChangeHub::Scope scope(database().changes());
        expired = database().documents().getExpiredTrash();
        // The rows are committed together. A failure at the third of five leaves this function
        // before a single file is touched.
        SqlTransaction transaction(database().database());
        for (const DocumentRecord& document : expired) {
            database().documents().deleteDocument(*document.id);
        }
        transaction.commit();
    }
    // The rows go first: a file left behind harms nothing, a document without its file does.
    // The paths come from the database, which a restored backup may have brought.
    for (const DocumentRecord& document : expired) {
        // Caught per file, so one that cannot be removed does not keep the later ones from being
        // tried.
        try {
            StorageService::deleteStoredFile(document.filePath);
        } catch (const AppError& error) {
            qWarning().noquote() << error.message();
        }
    }
    return int(expired.size());
}

QCoro::Task<int> AppState::reclassifyAll()
{
    requireLocalDocuments();
    const int changedCount = reclassifyLocally();
    co_await load();
    co_return changedCount;
}

int AppState::reclassifyLocally()
{
    // Gathered during the transaction and used after it: warnings are changed only for rows whose
    // new values were committed.
    QList<DocumentRecord> changedDocuments;
    {
        const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
        const DataChangeHub::Scope scope(database().changes());
        {
            SqlTransaction transaction(database().database());
            // A copy on purpose, as the loop changes the record before storing it.
            for (DocumentRecord document : database().documents().getAllDocuments()) {
                // Without text there is nothing to classify from; such a document keeps the type
                // and dates it has.
                if (document.textContent.trimmed().isEmpty()) {
                    continue;
                }
                const DocClassification found = DocClassifier::classify(document.textContent);
                const std::optional<qint64> date = toMs(found.documentDate);
                const std::optional<qint64> expiry = toMs(found.expiryDate);
                // Rows that come out the same are not written. A date the classifier no longer
                // finds counts as a change: a stored expiry is then overwritten with none.
                if (found.type == document.docType && date == document.documentDate &&
                    expiry == document.expiryDate) {
                    continue;
                }
                document.docType = found.type;
                document.documentDate = date;
                document.expiryDate = expiry;
                database().documents().updateDocument(document);
                changedDocuments.append(document);
            }
            transaction.commit();
        }
        for (const DocumentRecord& document : changedDocuments) {
            // A warning for a gone or moved expiry must not stay behind.
            NotificationService::instance().cancelFor(*document.id);
            // Does nothing when the expiry is gone, so the cancelling above is then the whole
            // effect.
            scheduleExpiryOf(document);
        }
        database().activity().logAfterCommit(kReclassified, [&]() -> QString {
            return QString::number(changedDocuments.size()) + QStringLiteral(" belge güncellendi");
        });
    }
    return static_cast<int>(changedDocuments.size());
}

QCoro::Task<QStringList> AppState::existingTexts()
{
    // The whole archive's texts: on a big firm a read of seconds, kept off the window's thread.
    QFuture<QStringList> reading = database().reader().run([] {
        QStringList texts;
        for (const DocumentRecord& document :
             DatabaseHelper::instance().documents().getAllDocuments()) {
            // Texts that are blank after trimming would all share one content hash, and a new scan
            // without text would then look like a duplicate. The text itself is added untrimmed.
            if (!document.textContent.trimmed().isEmpty()) {
                texts.append(document.textContent);
            }
        }
        return texts;
    });
    co_return co_await reading;
}

// Two hops off the window's thread: the reader fetches the texts, then a worker hashes them, which
// leaves the reader free for other queries meanwhile.
QCoro::Task<QSet<QString>> AppState::existingContentHashes()
{
    const QStringList texts = co_await existingTexts();
    auto hashing = startOnWorker([texts] { return contentHashes(texts); });
    co_return (co_await hashing).take();
}

// Touches no state, so it can run on a worker. Equal texts fall together, and the set may be
// smaller than the list.
QSet<QString> AppState::contentHashes(const QStringList& texts)
{
    QSet<QString> hashes;
    hashes.reserve(texts.size());
    for (const QString& text : texts) {
        hashes.insert(contentHash(text));
    }
    return hashes;
}

QString AppState::contentHash(const QString& text)
{
    // The duplicate finder's own hash, so that hashes made here can be compared with those it
    // makes.
    return DuplicateFinder::contentHash(text);
}

// Ends in one of three ways: the count when everything was stored; a reload and then
// PlanPartlyStored when some were; the original failure at once, without a reload, when none were.
QCoro::Task<int> AppState::commitPlan(QList<PlanSegment> segments)
{
    requireLocalDocuments();
    int stored = 0;
    std::exception_ptr partly;
    try {
        stored = storePlan(segments);
    } catch (const PlanPartlyStored&) {
        // Kept for later because C++ allows no co_await inside a catch block, and the reload has
        // to come before the failure reaches the caller.
        partly = std::current_exception();
    }
    // The lists show what was stored, also before a failure part-way.
    co_await load();
    if (partly) {
        std::rethrow_exception(partly);
    }
    co_return stored;
}

// Stops at the first failure. If the third of five segments fails, two stay stored and
// PlanPartlyStored carries 2 with the cause; if the first fails, the cause itself is thrown.
int AppState::storePlan(const QList<PlanSegment>& segments)
{
    int stored = 0;
    std::exception_ptr failure;
    {
        const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
        const DataChangeHub::Scope scope(database().changes());
        // Each segment is its own file and row: those stored before a failure stay stored.
        try {
            for (const PlanSegment& segment : std::as_const(segments)) {
                const SegmentFile file = segmentFile(segment);
                const std::optional<Employee> person = employeeById(segment.employeeId);
                // Drops the last suffix only: "rapor.ocak.pdf" becomes "rapor.ocak".
                const QString base = QFileInfo(segment.source.name).completeBaseName();
                const QString personName = person ? person->fullName : kUnnamedPerson;
                // The file is saved before the row because the row records the path it was given.
                const QString path = StorageService::saveDocument(
                    file.bytes, segment.employeeId,
                    personName + QStringLiteral(" - ") + base + QStringLiteral(".pdf"));
                // The same text is classified here and stored in the row, so a later reclassifyAll
                // judges what was judged at import.
                const QString text = segment.combinedText();
                const DocClassification found = DocClassifier::classify(text);

                DocumentRecord document(personName + QStringLiteral(" — ") + base, path, found.type,
                                        segment.source.name, text, file.pageCount,
                                        toMs(found.documentDate), toMs(found.expiryDate),
                                        segment.employeeId);
                document.createdAt = Clock::nowMs();
                try {
                    // The returned record replaces the local one because it carries the new id,
                    // without which scheduleExpiryOf would do nothing.
                    document = database().documents().insertDocument(document);
                } catch (...) {
                    // A refused row (its person deleted meanwhile) leaves no file behind.
                    StorageService::deleteFile(path);
                    throw;
                }
                // Counted as soon as the row is in, so a failure while scheduling its warning
                // still reports this document as stored.
                ++stored;
                if (person) {
                    scheduleExpiryOf(document);
                }
            }
        } catch (...) {
            // Held back rather than thrown on, so that the documents already stored are logged
            // first.
            failure = std::current_exception();
        }
        if (stored > 0) {
            database().activity().logAfterCommit(kImported, [&]() -> QString {
                return QString::number(stored) + QStringLiteral(" belge arşive eklendi");
            });
        }
    }
    if (failure && stored > 0) {
        throw PlanPartlyStored(stored, failure);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return stored;
}

QCoro::Task<> AppState::addVersion(DocumentRecord document, QByteArray bytes, QString fileName)
{
    requireLocalDocuments();
    storeVersion(std::move(document), bytes, fileName);
    co_await load();
}

// Numbers the new version after the highest in the group, saves its file, then stores the group
// mark and the new row together. The older versions keep their own files.
void AppState::storeVersion(DocumentRecord document, const QByteArray& bytes,
                            const QString& fileName)
{
    const QScopedValueRollback<int> quiet(m_ownWrites, m_ownWrites + 1);
    const DataChangeHub::Scope scope(database().changes());
    int highest = 0;
    // In a group holding versions 1, 2 and 5 the next is 6; gaps are not filled. A document 42 of
    // version 1 without a group founds "g42", and the new one is version 2.
    if (document.groupId) {
        for (const DocumentRecord& version :
             database().documents().getVersions(*document.groupId)) {
            highest = std::max(highest, version.version);
        }
    } else {
        // The document becomes the group's first member and keeps its own version.
        document.groupId =
            QStringLiteral("g") + QString::number(document.id ? *document.id : Clock::nowMs());
        highest = document.version;
    }
    // The floor of 2 keeps an added version apart from a first one, even when the group has no
    // rows or the document's version is 0.
    const int next = std::max(2, highest + 1);

    QStringList pageTexts;
    try {
        pageTexts = PdfService::extractPagesText(bytes);
    } catch (const std::exception&) {
        // A file whose text cannot be read is still accepted as a version, recorded with one page
        // and an empty text.
        pageTexts = {QString()};
    }
    const QString text = pageTexts.join(QLatin1Char('\n'));
    const DocClassification found = DocClassifier::classify(text);
    // When the new text tells no type the earlier document's type is kept. The dates are not
    // carried over: they come from the new text or stay empty.
    const QString type = found.type == DocumentRecord::kUnknownType ? document.docType : found.type;
    const QString path = StorageService::saveDocument(bytes, document.employeeId, fileName);

    DocumentRecord added(personNameFor(document.employeeId) + QStringLiteral(" — ") + type +
                             QStringLiteral(" v") + QString::number(next),
                         path, type, fileName, text, static_cast<int>(pageTexts.size()),
                         toMs(found.documentDate), toMs(found.expiryDate), document.employeeId);
    added.groupId = document.groupId;
    added.version = next;
    added.createdAt = Clock::nowMs();
    try {
        // The group mark and the new version are one change.
        SqlTransaction transaction(database().database());
        // Without an id there is no row to mark. Otherwise the whole record as the caller passed
        // it is written, not the group alone.
        if (document.id) {
            database().documents().updateDocument(document);
        }
        database().documents().insertDocument(added);
        transaction.commit();
    } catch (...) {
        // The file was saved before the transaction began, so it is removed when either write or
        // the commit fails, and the failure goes on to the caller.
        StorageService::deleteFile(path);
        throw;
    }
    const QString detail = QStringLiteral("%1 v%2").arg(type).arg(next);
    database().activity().logAfterCommit(kNewVersion, [&]() -> QString { return detail; });
}
