#include "server/startup_data_access.h"

#include <memory>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "data/unconfigured_data_repository.h"
#include "db/database_helper.h"
#include "server/orvo_server.h"
#include "services/cloudflare_tunnel_service.h"
#include "services/network_settings_service.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"

namespace {

const QString kLoginUnreadable =
    QStringLiteral("Kayıtlı giriş güvenli depodan okunamadı; ağ ayarlarından yeniden giriş yapın.");
const QString kTunnelNotStarted = QStringLiteral("Tünel başlatılamadı: ");
const QString kNetworkNotSetUp = QStringLiteral("Ağ ayarları uygulanamadı: ");

// The failure in the user's words, without the name of its kind.
QString reasonOf(const std::exception& failure)
{
    if (const auto* own = dynamic_cast<const AppError*>(&failure)) {
        return own->message();
    }
    return friendlyError(failure);
}

void useLocal()
{
    DataRepository::setInstance(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
}

// The stored login is taken as it is: a token the server no longer accepts shows later as
// the request to log in again, not at start-up. A token that cannot be read is absent.
void useRemote(const QString& address, QStringList& notices)
{
    RemoteDataRepository::Identity identity;
    try {
        identity.token = NetworkSettingsService::getAuthToken();
    } catch (const std::exception&) {
        notices.append(kLoginUnreadable);
    }
    identity.role = NetworkSettingsService::getAuthRole();
    identity.username = NetworkSettingsService::getAuthUsername();
    if (const std::optional<int> id = NetworkSettingsService::getAuthEmployeeId()) {
        identity.employeeId = *id;
    }
    identity.department = NetworkSettingsService::getAuthDepartment();
    DataRepository::setInstance(std::make_shared<RemoteDataRepository>(
        NetworkSettingsService::normalizeAddress(address, NetworkSettingsService::getPort()),
        std::move(identity)));
}

QCoro::Task<> chooseByMode(QStringList& notices)
{
    switch (NetworkSettingsService::getMode()) {
    case NetworkMode::client: {
        const QString address = NetworkSettingsService::getServerAddress();
        if (address.trimmed().isEmpty()) {
            useLocal();
        } else {
            useRemote(address, notices);
        }
        co_return;
    }
    case NetworkMode::server:
        try {
            OrvoServer::instance().start(static_cast<quint16>(NetworkSettingsService::getPort()));
        } catch (const std::exception&) {
            // The program runs on without a listening server; nothing is shown at start-up.
        }
        useLocal();
        // The tunnel is started whether or not the server listens. Its own failures (no
        // program, never ready) pass in silence; one of its settings that cannot be read is
        // named.
        try {
            co_await CloudflareTunnelService::instance().startConfigured();
        } catch (const std::exception& failure) {
            notices.append(kTunnelNotStarted + reasonOf(failure));
        }
        co_return;
    case NetworkMode::local:
        useLocal();
        co_return;
    }
}

}  // namespace

QCoro::Task<QStringList> StartupDataAccess::choose()
{
    QStringList notices;
    try {
        co_await chooseByMode(notices);
    } catch (const std::exception& failure) {
        notices.append(kNetworkNotSetUp + reasonOf(failure));
    } catch (...) {
        notices.append(kNetworkNotSetUp + friendlyError(std::current_exception()));
    }
    // Whatever failed, the program starts with some data access.
    if (dynamic_cast<UnconfiguredDataRepository*>(DataRepository::instance().get())) {
        useLocal();
    }
    co_return notices;
}
