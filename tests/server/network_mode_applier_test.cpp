/*
 * Applies network settings to a server running in this same process and compares four things
 * afterwards: the outcome's message, the port the server listens on, the stored settings and the
 * kind of DataRepository in place. Every test starts in the server role, and client settings point
 * back at the fixture's own server, so a login that succeeds ends with the server that answered it
 * being stopped. A refusal has to leave the role and the server as they were, which is why the
 * tests look at both and not at the message alone.
 */
#include <QTcpServer>

#include <gtest/gtest.h>

#include "data/data_repository.h"
#include "data/remote_data_repository.h"
#include "data/task_result.h"
#include "server/network_mode_applier.h"
#include "server/orvo_server.h"
#include "server/server_fixture.h"
#include "services/network_settings_service.h"

namespace {

class NetworkModeApplierTest : public ServerFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since the port stored below is that of the server it brings up.
        ServerFixture::SetUp();
        NetworkSettingsService::setMode(NetworkMode::server);
        NetworkSettingsService::setPort(port());
    }
    void TearDown() override
    {
        // The repository is shared by the whole process, so a remote one put in by a test must not
        // reach the next.
        DataRepository::setInstance(nullptr);
        ServerFixture::TearDown();
    }

    NetworkModeApplier::Settings client(const QString& address, const QString& username,
                                        const QString& pin) const
    {
        NetworkModeApplier::Settings settings;
        settings.mode = NetworkMode::client;
        // Serves an address that names no port; one that does, as in the Unreachable case, keeps
        // its own.
        settings.port = port();
        settings.serverAddress = address;
        settings.username = username;
        settings.pin = pin;
        return settings;
    }

    // A port on this machine that nobody listens on.
    static int closedPort()
    {
        // Port 0 lets the system pick a free port. The number is read while the probe still
        // listens; the probe closes on return, which leaves the port without a listener.
        QTcpServer probe;
        EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        return probe.serverPort();
    }
};

struct RefusedClient {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* address;
    const char* username;
    const char* pin;
    // Read as UTF-8, unlike the address, username and PIN, which are read as Latin-1 and so stay
    // plain ASCII.
    const char* message;
};

class RefusedClientTest : public NetworkModeApplierTest,
                          public ::testing::WithParamInterface<RefusedClient> {};

TEST_P(RefusedClientTest, LeavesTheServerRunningAndTheStoredRoleAsItWas)
{
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), QStringLiteral("personel"));
    const RefusedClient& c = GetParam();
    QString address = QString::fromLatin1(c.address);
    // The free port is known only at run time, so the table holds a mark for it; addresses without
    // the mark pass unchanged.
    address.replace(QStringLiteral("{closed}"), QString::number(closedPort()));
    const auto outcome = valueOf(NetworkModeApplier::apply(
        client(address, QString::fromLatin1(c.username), QString::fromLatin1(c.pin))));

    EXPECT_EQ(outcome.message, QString::fromUtf8(c.message));
    EXPECT_EQ(OrvoServer::instance().port(), port());
    EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::server);
    EXPECT_EQ(NetworkSettingsService::getServerAddress(), QString());
    EXPECT_EQ(NetworkSettingsService::getAuthToken(), std::nullopt);
    EXPECT_FALSE(DataRepository::instance()->isRemote());
}

// A wrong PIN and an unknown name give the same text. Blanks count as empty: two spaces are no
// address, one space is no PIN.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedClientTest,
    ::testing::Values(RefusedClient{"WrongPin", "127.0.0.1", "ali", "9999",
                                    "Giriş başarısız: Kullanıcı adı veya PIN hatalı"},
                      RefusedClient{"UnknownUser", "127.0.0.1", "veli", "1234",
                                    "Giriş başarısız: Kullanıcı adı veya PIN hatalı"},
                      RefusedClient{"NoAddress", "  ", "ali", "1234", "Sunucu adresi boş olamaz."},
                      RefusedClient{"NoPin", "127.0.0.1", "ali", " ",
                                    "Kullanıcı adı ve PIN gerekli."},
                      RefusedClient{"Unreachable", "http://127.0.0.1:{closed}", "ali", "1234",
                                    "Sunucuya ulaşılamadı — adresi kontrol et."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NetworkModeApplierTest, AClientLoginStoresTheServersIdentityThenStopsServing)
{
    const qint64 person = addPerson(QStringLiteral("Ali Veli"));
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), QStringLiteral("personel"), person,
            QStringLiteral("muhasebe"));
    // The blanks around the address and the username must be gone from what is stored, as checked
    // below.
    const auto outcome = valueOf(NetworkModeApplier::apply(
        client(QStringLiteral(" 127.0.0.1 "), QStringLiteral(" ali "), QStringLiteral("1234"))));

    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_FALSE(OrvoServer::instance().port().has_value());
    EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::client);
    EXPECT_EQ(NetworkSettingsService::getServerAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(NetworkSettingsService::getAuthUsername(), QStringLiteral("ali"));
    // The settings carried only a name and a PIN, so the employee and the department can only come
    // from the server's answer.
    EXPECT_EQ(NetworkSettingsService::getAuthEmployeeId(), person);
    EXPECT_EQ(NetworkSettingsService::getAuthDepartment(), QStringLiteral("muhasebe"));
    ASSERT_TRUE(NetworkSettingsService::getAuthToken().has_value());
    auto remote = std::dynamic_pointer_cast<RemoteDataRepository>(DataRepository::instance());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->baseUrl(), QStringLiteral("http://127.0.0.1:%1").arg(port()));
}

TEST_F(NetworkModeApplierTest, StartUpReusesTheStoredLoginWithoutAskingTheServer)
{
    NetworkSettingsService::setAuth(QStringLiteral("tok"), QStringLiteral("sef"),
                                    QStringLiteral("ayse"), std::nullopt, std::nullopt);
    // Name and PIN are empty, which a fresh login would refuse; here the stored token and role are
    // enough and must reach the repository as they are.
    NetworkModeApplier::Settings settings = client(QStringLiteral("10.0.0.9"), {}, {});
    settings.useStoredLogin = true;
    const auto outcome = valueOf(NetworkModeApplier::apply(settings));

    EXPECT_EQ(outcome.message, std::nullopt);
    auto remote = std::dynamic_pointer_cast<RemoteDataRepository>(DataRepository::instance());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->identity().token, QStringLiteral("tok"));
    EXPECT_EQ(remote->role(), QStringLiteral("sef"));
}

TEST_F(NetworkModeApplierTest, LocalStopsTheServerAndServerKeepsTheRunningPort)
{
    NetworkModeApplier::Settings settings;
    settings.mode = NetworkMode::server;
    // Differs from the port in use: the new number is stored, while the running server stays where
    // it is.
    settings.port = closedPort();
    auto outcome = valueOf(NetworkModeApplier::apply(settings));
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_EQ(OrvoServer::instance().port(), port());
    EXPECT_EQ(NetworkSettingsService::getPort(), settings.port);
    EXPECT_EQ(outcome.tunnelAddress, std::nullopt);

    settings.mode = NetworkMode::local;
    outcome = valueOf(NetworkModeApplier::apply(settings));
    EXPECT_EQ(outcome.message, std::nullopt);
    EXPECT_FALSE(OrvoServer::instance().port().has_value());
    EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::local);
    EXPECT_FALSE(DataRepository::instance()->isRemote());
}

TEST_F(NetworkModeApplierTest, APortOutsideTheRangeChangesNothing)
{
    // 0 and 65536 lie just outside the valid ports, 1 to 65535.
    for (const int refused : {0, -1, 65536}) {
        NetworkModeApplier::Settings settings;
        // Local mode would stop the server and change the stored role, so a port checked too late
        // would show in the last two expectations.
        settings.mode = NetworkMode::local;
        settings.port = refused;
        const auto outcome = valueOf(NetworkModeApplier::apply(settings));
        EXPECT_EQ(outcome.message, NetworkModeApplier::kPortRefused) << refused;
        EXPECT_EQ(OrvoServer::instance().port(), port());
        EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::server);
    }
}

}  // namespace
