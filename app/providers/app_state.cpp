#include "providers/app_state.h"

#include "data/data_repository.h"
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
        // Fire and forget: the refresh keeps its own failure in error().
        refresh(persons, documents);
    }
}

QCoro::Task<> AppState::refresh(bool persons, bool documents)
{
    int reading = 0;
    try {
        const std::shared_ptr<DataRepository> repo = repository();
        if (persons) {
            reading = unreadPersons;
            co_await fetchPersons(repo);
            m_unread &= ~unreadPersons;
        }
        if (documents) {
            reading = unreadDocuments;
            co_await fetchDocumentLists(repo);
            m_unread &= ~unreadDocuments;
        }
        // An earlier failure whose lists have all been read since no longer stands.
        if (m_unread == 0) {
            m_error.reset();
        }
    } catch (const std::exception& failure) {
        m_error = failureText(failure);
        m_unread |= reading;
    }
    emit changed();
}

QCoro::Task<> AppState::fetchPersons(std::shared_ptr<DataRepository> repo)
{
    m_employees = co_await repo->getEmployees();
    // Lists look a person up for every row they draw.
    m_employeePlaces.clear();
    m_employeePlaces.reserve(m_employees.size());
    for (qsizetype i = 0; i < m_employees.size(); ++i) {
        if (const std::optional<qint64> id = m_employees.at(i).id) {
            m_employeePlaces.insert(*id, i);
        }
    }
}

QCoro::Task<> AppState::fetchDocumentLists(std::shared_ptr<DataRepository> repo)
{
    m_unassigned = co_await orEmptyWhenRefused(repo->getUnassigned());
    m_documentCounts = co_await orEmptyWhenRefused(repo->documentCounts());
    m_typeCounts = co_await orEmptyWhenRefused(repo->typeCounts());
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
