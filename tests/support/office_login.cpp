/*
 * Sets up a logged-in client against the office server running in the same process. The account is
 * written straight into the database, then the login goes over HTTP like that of a separate
 * machine.
 */
#include "support/office_login.h"

#include <QCoroTask>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "models/app_user.h"
#include "server/orvo_server.h"

std::shared_ptr<RemoteDataRepository> logInToOffice(const QString& username, const QString& role,
                                                    std::optional<qint64> employeeId,
                                                    std::optional<QString> department)
{
    OrvoServer& server = OrvoServer::instance();
    // A server that already runs is reused with its port.
    if (!server.port()) {
        server.start(0);
    }
    const quint16 port = server.port().value_or(0);
    if (port == 0) {
        ADD_FAILURE() << "the office server did not start";
        return nullptr;
    }
    const QString pin = QStringLiteral("1234");
    DatabaseHelper::instance().activity().insertUser(
        AppUser(username, AppUser::hashPinSecure(username, pin), role, employeeId, department));
    auto remote =
        std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:%1").arg(port));
    try {
        // Runs an event loop until the login finishes; a failure arrives here as an exception.
        QCoro::waitFor(remote->login(username, pin));
    } catch (const std::exception& error) {
        ADD_FAILURE() << "login failed: " << error.what();
        return nullptr;
    }
    // Reached only after a successful login, so a failed one leaves the current repository as it
    // was.
    DataRepository::setInstance(remote);
    return remote;
}
