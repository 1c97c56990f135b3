/*
 * Moves the program between its local, server and client roles and turns every failure into an
 * outcome holding a text for the user. The port is checked first, then one branch per role does
 * the work. The server and local branches store the role before acting, while the client branch
 * stores it only once its checks have passed. Each branch ends up replacing the shared data
 * repository, which decides whether data comes from this machine's database or from a remote
 * server.
 */
#include "server/network_mode_applier.h"

#include <exception>
#include <memory>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "server/orvo_server.h"
#include "services/cloudflare_tunnel_service.h"
#include "services/network_settings_service.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"

namespace {

// The failure's text as its thrower wrote it, without a kind in front.
QString ownText(const std::exception_ptr& failure)
{
    // An exception_ptr cannot be inspected directly, so it is thrown again and sorted by type.
    // Handlers are tried in order, so AppError must stay ahead of the general std::exception.
    try {
        std::rethrow_exception(failure);
    } catch (const AppError& error) {
        return error.message();
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return friendlyError(failure);
    }
}

void useLocalRepository()
{
    DataRepository::setInstance(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
}

}  // namespace

QCoro::Task<NetworkModeApplier::Outcome> NetworkModeApplier::apply(Settings settings)
{
    // This range also keeps the later cast to quint16 lossless: 70000 would otherwise wrap to
    // 4464.
    if (settings.port < kLowestPort || settings.port > kHighestPort) {
        co_return Outcome{kPortRefused, std::nullopt};
    }
    // The branches are awaited inside this block rather than handed back as tasks, so what they
    // throw after a suspension is still caught here.
    try {
        switch (settings.mode) {
        case NetworkMode::client:
            co_return co_await applyClient(settings);
        case NetworkMode::server:
            storeRole(settings);
            co_return co_await applyServer(settings);
        case NetworkMode::local:
            storeRole(settings);
            applyLocal();
            co_return Outcome{};
        }
    } catch (...) {
        co_return Outcome{ownText(std::current_exception()), std::nullopt};
    }
    co_return Outcome{};
}

void NetworkModeApplier::storeRole(const Settings& settings)
{
    NetworkSettingsService::setMode(settings.mode);
    NetworkSettingsService::setPort(settings.port);
    NetworkSettingsService::setServerAddress(settings.serverAddress.trimmed());
}

void NetworkModeApplier::stopServing()
{
    // Besides closing connections, this clears sessions and login failures, so clients must log in
    // again if serving resumes.
    OrvoServer::instance().stop();
    CloudflareTunnelService::instance().stop();
}

QCoro::Task<NetworkModeApplier::Outcome> NetworkModeApplier::applyClient(Settings settings)
{
    const QString address = settings.serverAddress.trimmed();
    if (address.isEmpty()) {
        co_return Outcome{QStringLiteral("Sunucu adresi boş olamaz."), std::nullopt};
    }
    const QString username = settings.username.trimmed();
    const QString pin = settings.pin.trimmed();
    RemoteDataRepository::Identity stored;
    // A stored login is taken as it is, with no health check or login request, so this path does
    // not wait for the server to answer.
    if (settings.useStoredLogin) {
        stored.token = NetworkSettingsService::getAuthToken();
        stored.role = NetworkSettingsService::getAuthRole();
        stored.username = NetworkSettingsService::getAuthUsername();
        stored.department = NetworkSettingsService::getAuthDepartment();
        if (const auto id = NetworkSettingsService::getAuthEmployeeId()) {
            stored.employeeId = *id;
        }
    } else if (username.isEmpty() || pin.isEmpty()) {
        co_return Outcome{QStringLiteral("Kullanıcı adı ve PIN gerekli."), std::nullopt};
    }
    auto remote = std::make_shared<RemoteDataRepository>(
        NetworkSettingsService::normalizeAddress(address, settings.port), stored);
    if (!settings.useStoredLogin) {
        // Named before it is tested: GCC 12 mislays a co_await inside a condition.
        const bool reachable = co_await remote->checkHealth();
        if (!reachable) {
            co_return Outcome{QStringLiteral("Sunucuya ulaşılamadı — adresi kontrol et."),
                              std::nullopt};
        }
        // Caught here rather than in apply so that the text says the login failed; returning now
        // leaves the role, server and repository untouched.
        try {
            co_await remote->login(username, pin);
        } catch (...) {
            co_return Outcome{
                QStringLiteral("Giriş başarısız: ") + ownText(std::current_exception()),
                std::nullopt};
        }
    }
    // Only a confirmed login may take this machine out of its running role.
    storeRole(settings);
    stopServing();
    if (!settings.useStoredLogin) {
        const RemoteDataRepository::Identity& identity = remote->identity();
        std::optional<int> employeeId;
        if (identity.employeeId) {
            employeeId = static_cast<int>(*identity.employeeId);
        }
        NetworkSettingsService::setAuth(
            identity.token.value_or(QString()), identity.role.value_or(QString()),
            identity.username.value_or(QString()), employeeId, identity.department);
    }
    // Replaced last: until here the program keeps using its earlier repository, and a failed
    // attempt merely drops the new one.
    DataRepository::setInstance(remote);
    co_return Outcome{};
}

QCoro::Task<NetworkModeApplier::Outcome> NetworkModeApplier::applyServer(Settings settings)
{
    // Returns at once if already listening, and throws if the port cannot be bound, in which case
    // the repository below is not replaced.
    OrvoServer::instance().start(static_cast<quint16>(settings.port));
    useLocalRepository();
    NetworkSettingsService::setTunnelEnabled(settings.tunnelEnabled);
    CloudflareTunnelService& tunnel = CloudflareTunnelService::instance();
    const std::optional<QString> token = NetworkSettingsService::getNamedTunnelToken();
    const std::optional<QString> address = NetworkSettingsService::getNamedTunnelAddress();
    Outcome outcome;
    // A named tunnel needs both values and then wins, whatever tunnelEnabled says.
    if (token && address) {
        // A tunnel failure ends up in the message only; the server and local repository stay in
        // use.
        try {
            outcome.tunnelAddress = co_await tunnel.startNamed(*address, *token);
        } catch (...) {
            outcome.message = QStringLiteral("Kalıcı bağlantı başlatılamadı: ") +
                              ownText(std::current_exception()) +
                              QStringLiteral(
                                  "\n\nBu bilgisayarda Cloudflare WARP çalışıyorsa "
                                  "kapatıp tekrar dene.");
        }
    } else if (settings.tunnelEnabled) {
        try {
            // The port really listened on: a server that ran already kept its own.
            const int listening = OrvoServer::instance().port().value_or(settings.port);
            outcome.tunnelAddress = co_await tunnel.start(listening);
        } catch (...) {
            outcome.message = QStringLiteral("Tünel başlatılamadı: ") +
                              ownText(std::current_exception()) +
                              QStringLiteral(
                                  "\n\nBu bilgisayarda Cloudflare WARP (Cloudflare One Client) "
                                  "çalışıyorsa kapatıp tekrar dene — ikisi aynı anda çalışamıyor.");
        }
    } else {
        // Ends a tunnel that an earlier apply may have left running.
        tunnel.stop();
    }
    co_return outcome;
}

void NetworkModeApplier::applyLocal()
{
    stopServing();
    useLocalRepository();
}
