// The start-up choice of the data access, run against the real server and a stand-in tunnel
// program that records how it was started.
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTest>

#include <QCoroTask>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/data_repository.h"
#include "data/remote_data_repository.h"
#include "server/orvo_server.h"
#include "server/startup_data_access.h"
#include "services/cloudflare_tunnel_service.h"
#include "services/network_settings_service.h"
#include "services/memory_secure_store.h"
#include "services/secure_store.h"
#include "support/failing_secure_store.h"
#include "support/file_fixture.h"
#include "support/test_environment.h"
#include "utils/preference_store.h"

namespace {

// One row of the table that drives the parameterized test: `store` writes the settings, and the
// fields after `holdPort` and `store` hold the outcome expected once start-up has chosen. Expected
// texts may contain `%1`, which the test replaces with the port picked for that run.
struct StartupCase {
    // Becomes the suffix of the test's name, so it has to be unique within the suite and made of
    // letters and digits without spaces.
    const char* name;
    // Stores the settings of the case; `port` is free unless the case holds it.
    std::function<void(int port)> store;
    // When true, the test itself listens on the port during the whole run, so the server cannot
    // bind it.
    bool holdPort;
    // Empty for local data access.
    const char* remoteBase;
    // Compared with whether the server reports a port after start-up, not with the stored mode: a
    // server on a taken port expects false here.
    bool serverListens;
    // The tunnel program's arguments, one a line; empty when none was started.
    const char* tunnelArguments;
};

QString withPort(const char* text, int port)
{
    QString result = QString::fromUtf8(text);
    // Texts without a placeholder are returned as they are, because `arg` prints a warning when it
    // finds nothing to replace.
    return result.contains(QLatin1String("%1")) ? result.arg(port) : result;
}

// Port 0 lets the system pick an unused port. The probe closes when the function returns, so the
// number is free at that moment but not reserved; callers should use it straight away.
int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::AnyIPv4, 0);
    return probe.serverPort();
}

}  // namespace

// Puts a small shell script in the place of the tunnel program and clears the process-wide
// services after each test. The secure store test below derives from it too, to get the same
// script and clean-up.
class StartupDataAccessTest : public TestEnvironment,
                              public ::testing::WithParamInterface<StartupCase> {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Read only after the base set-up has run, since the program folder lives below the test's
        // own home.
        m_folder = homeDir() + QStringLiteral("/programs");
        // A failed ASSERT in SetUp leaves the function and skips the test body, so no test runs
        // without its tunnel program.
        ASSERT_TRUE(QDir().mkpath(m_folder));
        const QString program = m_folder + QStringLiteral("/cloudflared");
        QFile file(program);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The script writes its arguments to `args`, one a line, before it prints the address, so
        // whoever has seen the address also finds the file complete. Address and connection lines
        // go to standard error. `exec` replaces the shell with `sleep`, so stopping the started
        // process leaves no child behind. `arg` fills only `%1`; the `%s` is left for the shell's
        // printf.
        file.write(QStringLiteral("#!/bin/sh\n"
                                  "printf '%s\\n' \"$@\" > '%1/args'\n"
                                  "echo 'https://kirmizi-elma-42.trycloudflare.com' >&2\n"
                                  "echo 'INF Registered tunnel connection connIndex=0' >&2\n"
                                  "exec sleep 600\n")
                       .arg(m_folder)
                       .toUtf8());
        // Closing flushes the script to disk, and Linux refuses to execute a file that is still
        // open for writing.
        file.close();
        // A newly created file has no execute permission, and without it the script could not be
        // started.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        CloudflareTunnelService::instance().setExecutablePathForTesting(program);
    }
    void TearDown() override
    {
        // The tunnel, server and repository are singletons that outlive the test, so each is
        // stopped or cleared here; otherwise the next case would see this one's tunnel or port.
        // This happens before the base class tears its environment down.
        CloudflareTunnelService::instance().stop();
        CloudflareTunnelService::instance().setExecutablePathForTesting(QString());
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    // A missing file means the program was never started. A start without arguments would still be
    // told apart, as printf then writes one empty line.
    QString tunnelArguments() const
    {
        const QString path = m_folder + QStringLiteral("/args");
        return QFile::exists(path) ? QString::fromUtf8(FileFixture::read(path)) : QString();
    }

    QString m_folder;
};

TEST_P(StartupDataAccessTest, ChoosesTheDataAccessByTheStoredMode)
{
    const StartupCase& c = GetParam();
    const int port = freePort();
    // Declared at test scope so that it keeps the port until the checks are done; its destructor
    // releases it.
    QTcpServer holder;
    if (c.holdPort) {
        ASSERT_TRUE(holder.listen(QHostAddress::AnyIPv4, static_cast<quint16>(port)));
    }
    // The settings have to be in place before `choose` runs, because the choice is made from what
    // is stored.
    c.store(port);

    // Runs the event loop until the coroutine has finished, so the checks below see the final
    // state.
    QCoro::waitFor(StartupDataAccess::choose());

    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    ASSERT_NE(repository, nullptr);
    const auto* remote = dynamic_cast<const RemoteDataRepository*>(repository.get());
    // A local repository gives a null string here, which Qt treats as equal to the empty text
    // expected for local cases.
    EXPECT_EQ(remote ? remote->baseUrl() : QString(), withPort(c.remoteBase, port));
    // The repository's own answer has to agree with its actual type.
    EXPECT_EQ(repository->isRemote(), remote != nullptr);
    EXPECT_EQ(OrvoServer::instance().port().has_value(), c.serverListens);
    EXPECT_EQ(tunnelArguments(), withPort(c.tunnelArguments, port));
}

// The modes cover nothing stored, a client with and without an address, and a server with its port
// free or taken and its tunnel switch on or off. Whenever no client address is stored, a local
// repository is expected.
INSTANTIATE_TEST_SUITE_P(
    Modes, StartupDataAccessTest,
    ::testing::Values(
        StartupCase{"NothingStored", [](int) {}, false, "", false, ""},
        StartupCase{"ClientWithAddress",
                    [](int) {
                        NetworkSettingsService::setMode(NetworkMode::client);
                        NetworkSettingsService::setServerAddress(QStringLiteral("192.168.1.20"));
                        NetworkSettingsService::setPort(9090);
                    },
                    false, "http://192.168.1.20:9090", false, ""},
        StartupCase{"ClientWithEmptyAddress",
                    [](int) { NetworkSettingsService::setMode(NetworkMode::client); }, false, "",
                    false, ""},
        StartupCase{"ServerOnATakenPort",
                    [](int port) {
                        // The failed bind must not stop start-up: a local repository is still
                        // expected, only without a listening server.
                        NetworkSettingsService::setMode(NetworkMode::server);
                        NetworkSettingsService::setPort(port);
                    },
                    true, "", false, ""},
        StartupCase{"ServerWithHalfANamedTunnelAndTheSwitchOn",
                    [](int port) {
                        NetworkSettingsService::setMode(NetworkMode::server);
                        NetworkSettingsService::setPort(port);
                        NetworkSettingsService::setTunnelEnabled(true);
                        NetworkSettingsService::setNamedTunnel(
                            QStringLiteral("https://ofis.example.com"), QStringLiteral("anahtar"));
                        // `setNamedTunnel` stores address and token together; taking the token
                        // away leaves half a named tunnel. With the switch on, a quick tunnel to
                        // the local port is expected instead.
                        SecureStore::instance().remove(
                            QStringLiteral("network_named_tunnel_token"));
                    },
                    false, "", true, "tunnel\n--no-autoupdate\n--url\nhttp://127.0.0.1:%1\n"},
        StartupCase{"ServerOnATakenPortStillStartsTheTunnel",
                    [](int port) {
                        // The tunnel start does not depend on the server having bound its port, so
                        // the arguments are expected although nothing of ours listens.
                        NetworkSettingsService::setMode(NetworkMode::server);
                        NetworkSettingsService::setPort(port);
                        NetworkSettingsService::setTunnelEnabled(true);
                    },
                    true, "", false, "tunnel\n--no-autoupdate\n--url\nhttp://127.0.0.1:%1\n"},
        StartupCase{"ServerWithHalfANamedTunnelAndTheSwitchOff",
                    [](int port) {
                        NetworkSettingsService::setMode(NetworkMode::server);
                        NetworkSettingsService::setPort(port);
                        NetworkSettingsService::setNamedTunnel(
                            QStringLiteral("https://ofis.example.com"), QStringLiteral("anahtar"));
                        // The opposite half: the token stays and the address goes. With the switch
                        // off, half a named tunnel starts nothing.
                        PreferenceStore::instance().remove(
                            QStringLiteral("network_named_tunnel_address"));
                    },
                    false, "", true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

using StartupClientTest = TestEnvironment;

TEST_F(StartupClientTest, ClientTakesTheStoredLoginWithoutContactingTheServer)
{
    NetworkSettingsService::setMode(NetworkMode::client);
    // An address that already has a scheme is used unchanged, with no port added, unlike the bare
    // host in the table above.
    NetworkSettingsService::setServerAddress(QStringLiteral("https://ofis.example.com"));
    NetworkSettingsService::setAuth(QStringLiteral("tok-1"), QStringLiteral("personel"),
                                    QStringLiteral("ayse"), 7, QStringLiteral("Muhasebe"));
    QCoro::waitFor(StartupDataAccess::choose());
    const auto remote = std::dynamic_pointer_cast<RemoteDataRepository>(DataRepository::instance());
    ASSERT_NE(remote, nullptr);
    EXPECT_EQ(remote->baseUrl(), QStringLiteral("https://ofis.example.com"));
    EXPECT_EQ(remote->identity().token, QStringLiteral("tok-1"));
    EXPECT_EQ(remote->identity().role, QStringLiteral("personel"));
    EXPECT_EQ(remote->identity().username, QStringLiteral("ayse"));
    EXPECT_EQ(remote->identity().employeeId, 7);
    EXPECT_EQ(remote->identity().department, QStringLiteral("Muhasebe"));
    // This fixture is the plain environment without the tear-down above, so the test has to clear
    // the repository itself.
    DataRepository::setInstance(nullptr);
}

namespace {

// Start-up's choice run on the event loop; none when it has not finished within `ms`.
std::optional<QStringList> chooseWithin(int ms)
{
    // Shared with the callback, which may still run after a timeout has ended this function; a
    // local variable would be gone by then.
    auto notices = std::make_shared<std::optional<QStringList>>();
    StartupDataAccess::choose().then([notices](QStringList result) { *notices = result; });
    // Gives up after `ms`, where `QCoro::waitFor` would hang the test run if start-up never
    // finished.
    if (!QTest::qWaitFor([&] { return notices->has_value(); }, ms)) {
        return std::nullopt;
    }
    return *notices;
}

// A row for start-up with a secure store that fails; `notices` is the exact list of texts, in
// order, that `choose` should return.
struct BrokenStoreCase {
    // Used only in failure messages, so unlike the names above it may contain spaces.
    const char* name;
    // Stores the settings while the secure store still works.
    std::function<void(int port)> store;
    bool remote;
    bool tunnelStarted;
    QStringList notices;
};

}  // namespace

// A suite of its own for a plain TEST_F, which must not call `GetParam` as it has no parameter.
class StartupWithoutSecureStoreTest : public StartupDataAccessTest {};

TEST_F(StartupWithoutSecureStoreTest, StartsEveryModeAndNamesWhatCouldNotStart)
{
    const BrokenStoreCase cases[] = {
        {"server with a named tunnel",
         [](int port) {
             // Only the named tunnel needs the secret, so it alone is reported; the server is
             // still expected to listen.
             NetworkSettingsService::setMode(NetworkMode::server);
             NetworkSettingsService::setPort(port);
             NetworkSettingsService::setNamedTunnel(QStringLiteral("https://ofis.example.com"),
                                                    QStringLiteral("anahtar"));
         },
         false,
         false,
         {QStringLiteral("Tünel başlatılamadı: Güvenli depo kullanılamadı: oturum veri yolu "
                         "bulunamadı")}},
        {"server without a tunnel",
         [](int port) {
             NetworkSettingsService::setMode(NetworkMode::server);
             NetworkSettingsService::setPort(port);
         },
         false,
         false,
         {}},
        {"server with a quick tunnel",
         [](int port) {
             // A quick tunnel needs nothing from the secure store, so it starts and no notice is
             // given.
             NetworkSettingsService::setMode(NetworkMode::server);
             NetworkSettingsService::setPort(port);
             NetworkSettingsService::setTunnelEnabled(true);
         },
         false,
         true,
         {}},
        {"client with a stored login",
         [](int) {
             // The client still becomes remote, keeping the username but without a token, and the
             // notice asks for a new login.
             NetworkSettingsService::setMode(NetworkMode::client);
             NetworkSettingsService::setServerAddress(QStringLiteral("192.168.1.20"));
             NetworkSettingsService::setAuth(QStringLiteral("tok-1"), QStringLiteral("personel"),
                                             QStringLiteral("ayse"), 7, std::nullopt);
         },
         true,
         false,
         {QStringLiteral("Kayıtlı giriş güvenli depodan okunamadı; ağ ayarlarından yeniden "
                         "giriş yapın.")}},
        {"client without an address",
         [](int) { NetworkSettingsService::setMode(NetworkMode::client); },
         false,
         false,
         {}},
    };
    // The rows share one fixture instance, so each round clears by hand what the previous one left
    // behind.
    for (const BrokenStoreCase& c : cases) {
        // A fresh working store drops the earlier secrets and replaces the failing store of the
        // last round, so that `store` can write again.
        SecureStore::setInstance(std::make_unique<MemorySecureStore>());
        for (const char* key : {"network_mode", "network_port", "network_server_address",
                                "network_tunnel_enabled", "network_named_tunnel_address"}) {
            PreferenceStore::instance().remove(QString::fromLatin1(key));
        }
        // Otherwise the arguments recorded by an earlier round would count as a tunnel start in
        // this one. The result is ignored, as the file is usually absent.
        QFile::remove(m_folder + QStringLiteral("/args"));
        const int port = freePort();
        c.store(port);
        // Swapped in only after the settings are written: the case is about reading a store that
        // has stopped working.
        SecureStore::setInstance(std::make_unique<FailingSecureStore>());

        const std::optional<QStringList> notices = chooseWithin(5000);
        // Ends the whole test, not just this round, because an unfinished start-up could disturb
        // the rounds after it.
        ASSERT_TRUE(notices.has_value()) << c.name << ": start-up did not finish";
        EXPECT_EQ(*notices, c.notices) << c.name;
        const std::shared_ptr<DataRepository> repository = DataRepository::instance();
        EXPECT_EQ(repository->isRemote(), c.remote) << c.name;
        // Just one row is remote, which is why its username can be written out here.
        if (const auto remote = std::dynamic_pointer_cast<RemoteDataRepository>(repository)) {
            EXPECT_FALSE(remote->identity().token.has_value()) << c.name;
            EXPECT_EQ(remote->identity().username, QStringLiteral("ayse")) << c.name;
        }
        // The mode is a plain preference, so it can still be read while the secure store fails.
        EXPECT_EQ(OrvoServer::instance().port().has_value(),
                  NetworkSettingsService::getMode() == NetworkMode::server)
            << c.name;
        EXPECT_EQ(!tunnelArguments().isEmpty(), c.tunnelStarted) << c.name;

        CloudflareTunnelService::instance().stop();
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
    }
}
