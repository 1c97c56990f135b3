#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QCoroTask>

#include "engine/plan_segment.h"
#include "models/activity.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "providers/archive_glance.h"

class DataRepository;
class DatabaseHelper;

// The app-wide state that screens watch: the persons, the unassigned documents and the
// document counts that many screens show at once, the theme mode, the loading flag with the
// last load's failure, and the cash revision. One instance lives for the whole run, longer
// than any of its tasks.
//
// Two roads: persons and the counts go through the current DataRepository (the office machine
// on a client); document writes, the duplicate checks and the activity log use this machine's
// database. On a client the local document writes are refused, because the persons and
// documents shown carry the office machine's ids.
//
// Operations are tasks; parameters are taken by value because a task may outlive the
// caller's arguments. A write that reloads completes after its load; a failure reaches the
// caller unchanged and skips the reload.
// An import that stored `stored` segments and then failed with `cause`: the stored ones stay.
class PlanPartlyStored : public std::runtime_error {
public:
    PlanPartlyStored(int stored, std::exception_ptr cause)
        : std::runtime_error("plan partly stored"), stored(stored), cause(std::move(cause))
    {}
    int stored;
    std::exception_ptr cause;
};

class AppState : public QObject {
    Q_OBJECT
public:
    enum class ThemeMode { system, light, dark };

    static inline const QString kThemeModeKey = QStringLiteral("theme_mode");
    // A name taken from a document is learned as an alias only when no person already
    // matches it this well.
    static constexpr double kAliasMatchThreshold = 0.9;
    static inline const QString kUnnamedPerson = QStringLiteral("İsimsiz");
    static inline const QString kPersonUnread = QStringLiteral("Kişi okunamadı");
    static const QString kClientRefusal;
    // How often a kept archive copy is looked at for whether a screen still holds it.
    static constexpr int kArchiveWatchMs = 2000;

    explicit AppState(QObject* parent = nullptr);
    ~AppState() override;

    // Persons in the repository's order (by full name).
    const QList<Employee>& employees() const { return m_employees; }
    bool hasNoEmployees() const { return m_employees.isEmpty(); }
    // Whether the lists that writes announced are being read again (on the reader, so the
    // change that ends it comes later).
    bool refreshing() const { return m_refreshing || m_stale != 0; }
    // Why no person is offered when that comes of a failed read of them rather than of a firm
    // without persons: friendlyError's sentence of the failure. None while persons are held (a
    // later failed reload keeps them), when there simply are none, or when only what came after
    // them failed.
    std::optional<QString> personsUnreadReason() const;
    // The same after "Kişiler okunamadı: ".
    std::optional<QString> personsUnread() const;
    // Reads the state again (its whole load, as at start-up) when persons are unread, before
    // anything is matched to them; yields personsUnread() then, none once they could be read.
    QCoro::Task<std::optional<QString>> readUnreadPersons();
    // The same for the documents' lists (the inbox and the counts), none of which is held.
    std::optional<QString> documentsUnreadReason() const;
    // Documents without a person outside the trash, newest first.
    const QList<DocumentRecord>& unassigned() const { return m_unassigned; }
    // Documents outside the trash per person; the absent key counts the unassigned ones.
    const QMap<std::optional<qint64>, int>& documentCounts() const { return m_documentCounts; }
    // Documents outside the trash per type; a document without a type counts as "Belirsiz".
    const QMap<QString, int>& typeCounts() const { return m_typeCounts; }
    // True from creation until the first load ends, and during every later load.
    bool isLoading() const { return m_loading; }
    ThemeMode themeMode() const { return m_themeMode; }
    // The text of the last load's failure; none after a load without one, or once what it left
    // unread has been read since.
    const std::optional<QString>& error() const { return m_error; }
    int cashRevision() const { return m_cashRevision; }

    // What the shell adapts to: the current repository's form and the user's role on a client.
    static bool isRemote();
    static std::optional<QString> role();
    // The module switch as the last load read it.
    static bool isModuleEnabled(const QString& id);

    // Loading and theme. load notifies twice (start and end) and never fails: a failure
    // goes into error().
    QCoro::Task<> load();
    QCoro::Task<> purgeOldTrash();
    // The start's purge, without a load after it: the lists leave the trash out. A failure
    // leaves the trash for the next start.
    void purgeOldTrashAtStart();
    void setThemeMode(ThemeMode mode);
    static QString themeModeName(ThemeMode mode);
    // "light" and "dark"; anything else reads as system.
    static ThemeMode themeModeFromName(const QString& name);

    // Persons and counts.
    std::optional<Employee> employeeById(std::optional<qint64> id) const;
    // The name a list shows for the person `id`: their full name; "Kişi okunamadı" while the
    // persons are unread (personsUnreadReason()), rather than calling them unknown; `unknown`
    // when no person has the id, or there is none.
    QString personName(std::optional<qint64> id,
                       const QString& unknown = QStringLiteral("Bilinmeyen")) const;
    int countFor(std::optional<qint64> personId) const;
    QCoro::Task<> addEmployee(Employee employee);
    QCoro::Task<> updateEmployee(Employee employee);
    QCoro::Task<> deleteEmployee(qint64 id);

    // Documents (app_state_documents.cpp).
    // The whole archive with its texts, read off the UI thread once and shared by every screen
    // that asks until a document changes. Kept only while a screen still holds it: the page
    // texts of a big archive are hundreds of megabytes.
    QCoro::Task<QList<DocumentRecord>> allDocuments();
    // Drops the kept whole-archive copy once no screen holds a share of it any more; a timer
    // asks every kArchiveWatchMs while one is kept.
    void releaseUnheldArchive();
    // The archive at a glance; the rows due before `dueBeforeMs` only when it is given. No page
    // text is read, here or (through its narrow read) from the office; only an office of an
    // older version hands over its whole rows.
    QCoro::Task<ArchiveGlance> archiveGlance(std::optional<qint64> dueBeforeMs = {});
    QCoro::Task<QList<DocumentRecord>> documentsFor(qint64 personId);
    QCoro::Task<QList<DocumentRecord>> documentsForType(QString type);
    // Yields the alias learned from the document's text, if any.
    QCoro::Task<std::optional<QString>> assignDocument(DocumentRecord document,
                                                       std::optional<qint64> personId);
    QCoro::Task<> moveToTrash(qint64 documentId);
    QCoro::Task<> restoreFromTrash(qint64 documentId);
    // The stored row, then the file its row names: a document gone meanwhile is refused with
    // its file left as it is, and a row that cannot be deleted keeps its file.
    QCoro::Task<> deleteDocument(qint64 documentId);
    QCoro::Task<QList<DocumentRecord>> getTrash();
    // Yields how many documents got a new type or dates.
    QCoro::Task<int> reclassifyAll();
    QCoro::Task<QStringList> existingTexts();
    QCoro::Task<QSet<QString>> existingContentHashes();
    // Lower-case hexadecimal SHA-256 of the trimmed text's UTF-8 bytes.
    static QString contentHash(const QString& text);
    // The content hash of each text; slow on a whole archive, so for a worker.
    static QSet<QString> contentHashes(const QStringList& texts);
    // Stores the imported segments as documents with their files; yields how many. A failure
    // after some were stored keeps them, logs them and reloads, then throws PlanPartlyStored.
    QCoro::Task<int> commitPlan(QList<PlanSegment> segments);
    QCoro::Task<QList<DocumentRecord>> getVersions(QString groupId);
    QCoro::Task<> addVersion(DocumentRecord document, QByteArray bytes, QString fileName);

    // Raises the cash revision after a write that the cash lists should see (a transfer);
    // the cash writes themselves belong to the operations layer.
    void bumpCash();

    // This machine's activity log: the newest 200 lines, newest first.
    QCoro::Task<QList<Activity>> getActivityLog();
    QCoro::Task<> clearActivityLog();

signals:
    // Anything watched here changed.
    void changed();

private:
    static DatabaseHelper& database();
    static std::shared_ptr<DataRepository> repository();
    static QString failureText(const std::exception& failure);
    void forgetArchive();
    // Throws the client refusal on a client machine.
    static void requireLocalDocuments();

    // The unassigned documents and the counts, read together.
    struct DocumentLists {
        QList<DocumentRecord> unassigned;
        QMap<std::optional<qint64>, int> counts;
        QMap<QString, int> types;
    };

    // What the change hub announced: persons or documents changed outside a load.
    void onTablesChanged(const QStringList& tables);
    // Reads what was announced stale, on this machine on the reader, until nothing is.
    QCoro::Task<> refresh();
    QCoro::Task<> fetchPersons(std::shared_ptr<DataRepository> repo);
    QCoro::Task<> fetchDocumentLists(std::shared_ptr<DataRepository> repo);
    // The lists as the repository has them; this machine's are read on the reader. They touch
    // no member, so that a state gone meanwhile is not reached.
    static QCoro::Task<QList<Employee>> personsAside(std::shared_ptr<DataRepository> repo);
    static QCoro::Task<DocumentLists> documentListsAside(std::shared_ptr<DataRepository> repo);
    // Takes what a read asked for as `ticket` brought, unless a later read was taken already.
    void takePersons(quint64 ticket, QList<Employee> persons);
    void takeDocumentLists(quint64 ticket, DocumentLists lists);

    // The local document writes behind the tasks; each announces its change once.
    std::optional<QString> assignLocally(DocumentRecord document, std::optional<qint64> personId);
    void trashLocally(qint64 documentId);
    void restoreLocally(qint64 documentId);
    void deleteLocally(qint64 documentId);
    int purgeLocally();
    int reclassifyLocally();
    int storePlan(const QList<PlanSegment>& segments);
    void storeVersion(DocumentRecord document, const QByteArray& bytes, const QString& fileName);

    std::optional<QString> learnName(const DocumentRecord& document, qint64 personId);
    // The document's expiry warning, when it has an expiry and a loaded person.
    void scheduleExpiryOf(const DocumentRecord& document);
    static std::optional<DocumentRecord> storedDocument(qint64 id);
    QString personNameFor(std::optional<qint64> personId) const;

    QList<Employee> m_employees;
    // Place in m_employees by person id.
    QHash<qint64, qsizetype> m_employeePlaces;
    QList<DocumentRecord> m_unassigned;
    QMap<std::optional<qint64>, int> m_documentCounts;
    QMap<QString, int> m_typeCounts;
    bool m_loading = true;
    ThemeMode m_themeMode = ThemeMode::system;
    std::optional<QString> m_error;
    // What the failure in m_error left unread; a later read of all of it clears the failure.
    enum Unread { unreadPersons = 1, unreadDocuments = 2, unreadRest = 4 };
    int m_unread = 0;
    int m_cashRevision = 0;
    // The shared whole-archive copy; dropped (and the revision raised) when documents change.
    std::optional<QList<DocumentRecord>> m_archive;
    int m_archiveRevision = 0;
    // Looks while the copy is kept whether anyone else still shares it.
    QTimer m_archiveWatch;
    // Above zero while an own write runs: its announcements are covered by its reload.
    int m_ownWrites = 0;
    // What announcements left to read (unreadPersons, unreadDocuments), and whether a refresh
    // is reading it.
    int m_stale = 0;
    bool m_refreshing = false;
    // The reads asked for and the latest taken, each list counted apart.
    quint64 m_personsAsked = 0;
    quint64 m_personsTaken = 0;
    quint64 m_documentListsAsked = 0;
    quint64 m_documentListsTaken = 0;
};
