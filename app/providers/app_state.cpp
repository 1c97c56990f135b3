#include "providers/app_state.h"

#include <utility>

#include <QPointer>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "utils/heap_return.h"
#include "data/remote_refusal.h"
#include "db/database_helper.h"
#include "modules/module_settings_service.h"
#include "services/recurring_rule_service.h"
#include "utils/app_error.h"
#include "utils/free_aside.h"
#include "utils/friendly_error.h"
#include "utils/preference_store.h"

namespace {

// A list that the client's role may not read (403) is an empty list for it: the load goes on.
template <class T>
QCoro::Task<T> orEmptyWhenRefused(QCoro::Task<T> list)
{
    std::optional<T> read = co_await RemoteRefusal::orNoneWhenRefused(std::move(list));
    co_return read ? std::move(*read) : T();
}

// Drops the state's archive copy; the last holder frees it on a pool thread. Whether there
// were records to free.
bool dropAside(std::optional<QList<DocumentRecord>>& archive)
{
    const bool held = archive && !archive->isEmpty();
    if (held) {
        freeAside(std::move(*archive));
    }
    archive.reset();
    return held;
}

}  // namespace

const QString AppState::kClientRefusal = QStringLiteral(
    "Belgeler istemci bilgisayarda değiştirilemez; bu işlemi ofis bilgisayarında yapın.");

AppState::AppState(QObject* parent) : QObject(parent)
{
    connect(&database().changes(), &DataChangeHub::changed, this, &AppState::onTablesChanged);
    m_archiveWatch.setInterval(kArchiveWatchMs);
    connect(&m_archiveWatch, &QTimer::timeout, this, &AppState::releaseUnheldArchive);
}

AppState::~AppState() = default;

DatabaseHelper& AppState::database()
{
    return DatabaseHelper::instance();
}

std::shared_ptr<DataRepository> AppState::repository()
{
    return DataRepository::instance();
}

bool AppState::isRemote()
{
    return repository()->isRemote();
}

std::optional<QString> AppState::role()
{
    return repository()->role();
}

bool AppState::isModuleEnabled(const QString& id)
{
    return ModuleSettingsService::isEnabled(id);
}

QString AppState::failureText(const std::exception& failure)
{
    if (const auto* own = dynamic_cast<const AppError*>(&failure)) {
        return own->toString();
    }
    return QString::fromUtf8(failure.what());
}

void AppState::requireLocalDocuments()
{
    if (isRemote()) {
        throw StateError(kClientRefusal);
    }
}

void AppState::forgetArchive()
{
    const bool held = dropAside(m_archive);
    m_archiveWatch.stop();
    ++m_archiveRevision;
    if (held) {
        HeapReturn::soon();
    }
}

void AppState::releaseUnheldArchive()
{
    // The copies handed out share this one list; when it is no longer shared, only this state
    // holds it.
    if (m_archive && !m_archive->isEmpty() && !m_archive->isDetached()) {
        return;
    }
    const bool held = dropAside(m_archive);
    m_archiveWatch.stop();
    if (held) {
        HeapReturn::soon();
    }
}

QCoro::Task<> AppState::load()
{
    forgetArchive();
    m_loading = true;
    m_error.reset();
    m_unread = 0;
    emit changed();
    // Each list is replaced as soon as it arrives, so a failure keeps what came before it.
    // What is still to be read when something fails is left unread.
    int reading = unreadPersons | unreadDocuments;
    try {
        const std::shared_ptr<DataRepository> repo = repository();
        try {
            co_await fetchPersons(repo);
            reading = unreadDocuments;
            co_await fetchDocumentLists(repo);
            reading = 0;
        } catch (const std::exception& failure) {
            // The theme and the module switches are this machine's own: read them all the same.
            m_error = failureText(failure);
            m_unread = reading;
        }
        m_themeMode = themeModeFromName(
            PreferenceStore::instance().getString(kThemeModeKey).value_or(QString()));
        ModuleSettingsService::load();
        // A client's cash is the office machine's, which posts its own rules.
        if (!repo->isRemote()) {
            RecurringRuleService::processOnStartup();
        }
    } catch (const std::exception& failure) {
        if (!m_error) {
            m_error = failureText(failure);
        }
        m_unread |= reading | unreadRest;
    }
    m_loading = false;
    emit changed();
}

std::optional<QString> AppState::personsUnreadReason() const
{
    if (!m_error || !(m_unread & unreadPersons) || !m_employees.isEmpty()) {
        return std::nullopt;
    }
    return friendlyError(*m_error);
}

QCoro::Task<std::optional<QString>> AppState::readUnreadPersons()
{
    if (personsUnreadReason()) {
        co_await load();
    }
    co_return personsUnread();
}

std::optional<QString> AppState::documentsUnreadReason() const
{
    if (!m_error || !(m_unread & unreadDocuments) || !m_unassigned.isEmpty() ||
        !m_documentCounts.isEmpty() || !m_typeCounts.isEmpty()) {
        return std::nullopt;
    }
    return friendlyError(*m_error);
}

std::optional<QString> AppState::personsUnread() const
{
    const std::optional<QString> reason = personsUnreadReason();
    return reason ? std::optional<QString>(QStringLiteral("Kişiler okunamadı: ") + *reason)
                  : std::nullopt;
}

void AppState::setThemeMode(ThemeMode mode)
{
    m_themeMode = mode;
    PreferenceStore::instance().setString(kThemeModeKey, themeModeName(mode));
    emit changed();
}

QString AppState::themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

AppState::ThemeMode AppState::themeModeFromName(const QString& name)
{
    if (name == QLatin1String("light")) {
        return ThemeMode::light;
    }
    if (name == QLatin1String("dark")) {
        return ThemeMode::dark;
    }
    return ThemeMode::system;
}

std::optional<Employee> AppState::employeeById(std::optional<qint64> id) const
{
    const qsizetype place = id ? m_employeePlaces.value(*id, -1) : -1;
    if (place < 0) {
        return std::nullopt;
    }
    return m_employees.at(place);
}

QString AppState::personName(std::optional<qint64> id, const QString& unknown) const
{
    if (const std::optional<Employee> person = employeeById(id)) {
        return person->fullName;
    }
    return id && personsUnreadReason() ? kPersonUnread : unknown;
}

int AppState::countFor(std::optional<qint64> personId) const
{
    return m_documentCounts.value(personId, 0);
}

QCoro::Task<> AppState::addEmployee(Employee employee)
{
    co_await repository()->insertEmployee(std::move(employee));
    co_await load();
}

QCoro::Task<> AppState::updateEmployee(Employee employee)
{
    co_await repository()->updateEmployee(std::move(employee));
    co_await load();
}

QCoro::Task<> AppState::deleteEmployee(qint64 id)
{
    co_await repository()->deleteEmployee(id);
    co_await load();
}

void AppState::onTablesChanged(const QStringList& tables)
{
    const bool persons = tables.contains(QLatin1String("employees"));
    const bool documents = tables.contains(QLatin1String("documents"));
    if (documents) {
        forgetArchive();
    }
    // This state's own writes reload in full afterwards.
    if (m_ownWrites > 0) {
        return;
    }
    if (persons || documents) {
        m_stale |= (persons ? unreadPersons : 0) | (documents ? unreadDocuments : 0);
        if (!m_refreshing) {
            // Fire and forget: the refresh keeps its own failure in error().
            refresh();
        }
    }
}

QCoro::Task<> AppState::refresh()
{
    // The state lives for the whole run; a test's may go while a read is under way.
    const QPointer<AppState> self(this);
    m_refreshing = true;
    // What is announced while a round reads is read by the next round: a storm of client writes
    // reads the lists a few times, not once a write.
    while (m_stale != 0) {
        const int stale = std::exchange(m_stale, 0);
        int reading = 0;
        try {
            const std::shared_ptr<DataRepository> repo = repository();
            if (stale & unreadPersons) {
                reading = unreadPersons;
                const quint64 ticket = ++m_personsAsked;
                QList<Employee> persons = co_await personsAside(repo);
                if (!self) {
                    co_return;
                }
                takePersons(ticket, std::move(persons));
                m_unread &= ~unreadPersons;
            }
            if (stale & unreadDocuments) {
                reading = unreadDocuments;
                const quint64 ticket = ++m_documentListsAsked;
                DocumentLists lists = co_await documentListsAside(repo);
                if (!self) {
                    co_return;
                }
                takeDocumentLists(ticket, std::move(lists));
                m_unread &= ~unreadDocuments;
            }
            // An earlier failure whose lists have all been read since no longer stands.
            if (m_unread == 0) {
                m_error.reset();
            }
        } catch (const std::exception& failure) {
            if (!self) {
                co_return;
            }
            m_error = failureText(failure);
            m_unread |= reading;
        }
        emit changed();
    }
    m_refreshing = false;
}

QCoro::Task<QList<Employee>> AppState::personsAside(std::shared_ptr<DataRepository> repo)
{
    // On the office machine off the window's thread: a client's person write announces them,
    // and a big firm has thousands.
    if (LocalDataRepository::readsThisMachine(repo)) {
        QFuture<QList<Employee>> reading = database().reader().run(
            [] { return DatabaseHelper::instance().persons().getEmployees(); });
        co_return co_await reading;
    }
    co_return co_await repo->getEmployees();
}

QCoro::Task<AppState::DocumentLists> AppState::documentListsAside(
    std::shared_ptr<DataRepository> repo)
{
    if (LocalDataRepository::readsThisMachine(repo)) {
        QFuture<DocumentLists> reading = database().reader().run([] {
            DocumentQueries& documents = DatabaseHelper::instance().documents();
            return DocumentLists{documents.getUnassigned(), documents.documentCounts(),
                                 documents.typeCounts()};
        });
        co_return co_await reading;
    }
    DocumentLists lists;
    lists.unassigned = co_await orEmptyWhenRefused(repo->getUnassigned());
    lists.counts = co_await orEmptyWhenRefused(repo->documentCounts());
    lists.types = co_await orEmptyWhenRefused(repo->typeCounts());
    co_return lists;
}

void AppState::takePersons(quint64 ticket, QList<Employee> persons)
{
    // A read asked for before the one already taken saw an older state.
    if (ticket < m_personsTaken) {
        return;
    }
    m_personsTaken = ticket;
    m_employees = std::move(persons);
    // Lists look a person up for every row they draw.
    m_employeePlaces.clear();
    m_employeePlaces.reserve(m_employees.size());
    for (qsizetype i = 0; i < m_employees.size(); ++i) {
        if (const std::optional<qint64> id = m_employees.at(i).id) {
            m_employeePlaces.insert(*id, i);
        }
    }
}

void AppState::takeDocumentLists(quint64 ticket, DocumentLists lists)
{
    if (ticket < m_documentListsTaken) {
        return;
    }
    m_documentListsTaken = ticket;
    m_unassigned = std::move(lists.unassigned);
    m_documentCounts = std::move(lists.counts);
    m_typeCounts = std::move(lists.types);
}

QCoro::Task<> AppState::fetchPersons(std::shared_ptr<DataRepository> repo)
{
    const quint64 ticket = ++m_personsAsked;
    takePersons(ticket, co_await repo->getEmployees());
}

QCoro::Task<> AppState::fetchDocumentLists(std::shared_ptr<DataRepository> repo)
{
    const quint64 ticket = ++m_documentListsAsked;
    DocumentLists lists;
    lists.unassigned = co_await orEmptyWhenRefused(repo->getUnassigned());
    lists.counts = co_await orEmptyWhenRefused(repo->documentCounts());
    lists.types = co_await orEmptyWhenRefused(repo->typeCounts());
    takeDocumentLists(ticket, std::move(lists));
}

void AppState::bumpCash()
{
    ++m_cashRevision;
    emit changed();
}

QCoro::Task<QList<Activity>> AppState::getActivityLog()
{
    co_return database().activity().getActivityLog();
}

QCoro::Task<> AppState::clearActivityLog()
{
    database().activity().clearActivityLog();
    co_return;
}
