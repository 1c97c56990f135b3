/*
 * Carries out the settings pages' actions on this machine's accounts, its local profile and its
 * network role. Account calls go straight to the activity queries, and PIN checks compare a typed
 * code with the stored hashes in memory. The profile calls change the local session and then write
 * a log line. The network calls are the ones that really wait, on a server's answer or on the
 * applier.
 */
#include "operations/settings_operations.h"

#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "models/user_role.h"
#include "modules/business_type_service.h"
#include "services/local_session_service.h"
#include "services/network_settings_service.h"
#include "services/servis_checklist_seeder.h"
#include "utils/app_error.h"

namespace {

const QString kProfileAction = QStringLiteral("Yerel profil değiştirildi");

ActivityQueries& activity()
{
    return DatabaseHelper::instance().activity();
}

// The "v2:" form by its own check, any other stored hash by the legacy form.
bool codeMatches(const AppUser& user, const QString& code)
{
    if (user.pinHash.startsWith(QLatin1String("v2:"))) {
        return AppUser::verifyPinSecure(user.username, code, user.pinHash);
    }
    return user.pinHash == AppUser::hashPin(user.username, code);
}

// Two accounts may share a code, and then the first in the list wins: if "ali" and "veli" both use
// it and the list is by username, "ali" is returned. The active flag is not looked at, so callers
// that need active accounts must filter before, as activeOwners() does.
std::optional<AppUser> firstWithCode(const QList<AppUser>& accounts, const QString& code)
{
    for (const AppUser& user : accounts) {
        if (codeMatches(user, code)) {
            return user;
        }
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<SettingsOperations::Accounts> SettingsOperations::accounts()
{
    Accounts accounts;
    accounts.users = activity().getUsers();
    accounts.persons = DatabaseHelper::instance().persons().getEmployees();
    co_return accounts;
}

QCoro::Task<int> SettingsOperations::userCount()
{
    co_return static_cast<int>(activity().getUsers().size());
}

QCoro::Task<AppUser> SettingsOperations::addUser(QString username, QString pin, QString role,
                                                 std::optional<qint64> employeeId,
                                                 std::optional<QString> department)
{
    // Looked up before the PIN is hashed, so a taken name costs no hashing and stores nothing.
    if (activity().findUserByUsername(username)) {
        throw AppError(QStringLiteral("Bu kullanıcı adı zaten kullanılıyor"));
    }
    // The username goes into the hash along with the PIN, and codeMatches() checks with the
    // account's current name; the name hashed here must be the one stored.
    const AppUser user(username, AppUser::hashPinSecure(username, pin), role, employeeId,
                       department);
    co_return activity().insertUser(user);
}

// The account is written as handed over, with its pinHash, so a changed PIN has to be hashed by
// the caller first.
QCoro::Task<> SettingsOperations::updateUser(AppUser user)
{
    activity().updateUser(user);
    co_return;
}

QCoro::Task<> SettingsOperations::deleteUser(qint64 userId)
{
    activity().deleteUser(userId);
    co_return;
}

QCoro::Task<BusinessType> SettingsOperations::chooseBusinessType(BusinessType type)
{
    ServisChecklistSeeder::seedSectorChecklistTemplates(type);
    BusinessTypeService::select(type);
    co_return type;
}

QCoro::Task<std::optional<AppUser>> SettingsOperations::accountWithCode(QString code)
{
    co_return firstWithCode(activity().getUsers(), code);
}

QCoro::Task<QList<AppUser>> SettingsOperations::activeOwners()
{
    QList<AppUser> owners;
    for (const AppUser& user : activity().getUsers()) {
        if (user.active && UserRole::isPatron(user.role)) {
            owners.append(user);
        }
    }
    co_return owners;
}

// Needs no database: it checks a list the caller already holds, such as that of activeOwners(),
// and can be called without awaiting.
bool SettingsOperations::codeOfAny(const QList<AppUser>& accounts, const QString& code)
{
    return firstWithCode(accounts, code).has_value();
}

QCoro::Task<> SettingsOperations::switchProfile(AppUser user)
{
    LocalSessionService::instance().setCurrent(user);
    const QString detail = user.username + QStringLiteral(" (") + UserRole::label(user.role) +
                           QStringLiteral(") görünümüne geçildi");
    activity().logAfterCommit(kProfileAction, [&detail] { return detail; });
    co_return;
}

QCoro::Task<> SettingsOperations::returnToOwner()
{
    // Read before clear(), after which the answer would be lost. A return with no other profile
    // shown writes no log line.
    const bool another = LocalSessionService::instance().current().has_value();
    LocalSessionService::instance().clear();
    if (another) {
        activity().logAfterCommit(kProfileAction,
                                  [] { return QStringLiteral("Sahip görünümüne dönüldü"); });
    }
    co_return;
}

QCoro::Task<bool> SettingsOperations::reachesServer(QString address, int port)
{
    // A separate repository is made for the test, so the one in use is not touched. The shared
    // pointer sits in the coroutine's frame and keeps it alive until the answer arrives.
    auto remote = std::make_shared<RemoteDataRepository>(
        NetworkSettingsService::normalizeAddress(address, port));
    co_return co_await remote->checkHealth();
}

QCoro::Task<NetworkModeApplier::Outcome> SettingsOperations::applyNetwork(
    NetworkModeApplier::Settings settings)
{
    co_return co_await NetworkModeApplier::apply(std::move(settings));
}
