#include "server/startup_data_access.h"

#include <memory>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "server/orvo_server.h"
#include "services/cloudflare_tunnel_service.h"
#include "services/network_settings_service.h"

namespace {

void useLocal()
{
    DataRepository::setInstance(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
}

// The stored login is taken as it is: a token the server no longer accepts shows later as
// the request to log in again, not at start-up.
void useRemote(const QString& address)
{
    RemoteDataRepository::Identity identity;
    identity.token = NetworkSettingsService::getAuthToken();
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

}  // namespace

QCoro::Task<> StartupDataAccess::choose()
{
    switch (NetworkSettingsService::getMode()) {
    case NetworkMode::client: {
        const QString address = NetworkSettingsService::getServerAddress();
        if (address.trimmed().isEmpty()) {
            useLocal();
        } else {
            useRemote(address);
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
        // The tunnel is started whether or not the server listens.
        co_await CloudflareTunnelService::instance().startConfigured();
        co_return;
    case NetworkMode::local:
        useLocal();
        co_return;
    }
}
