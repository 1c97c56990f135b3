/*
 * Checks how NetworkSettingsService divides its values between two stores and how it reads
 * addresses and connection codes. Mode, port, address and login details go to the preferences,
 * while the two tokens go to the secure store; a token still lying in the preferences is moved
 * over when it is read. The tests call the service and then look into the stores directly, so they
 * see where a value lies and not just that it comes back. normalizeAddress and decodeCombinedCode
 * are tested as plain functions of their input.
 */
#include <QByteArray>
#include <QVariant>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "services/network_settings_service.h"
#include "services/secure_store.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

using Pair = std::pair<QString, QString>;

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class NetworkSettingsTest : public TestEnvironment {
protected:
    // Reads the secure store without going through the service, whose getters may also find and
    // move a token from the preferences.
    static std::optional<QString> secret(const char* key)
    {
        return SecureStore::instance().read(text(key));
    }
};

// A stored mode value (invalid when nothing is stored) and the mode it reads as.
struct ModeCase {
    const char* name;
    QVariant stored;
    NetworkMode mode;
};

// Combines the environment's fresh stores with a parameter; the other store-based suite below is
// built the same way.
class NetworkModeReading : public NetworkSettingsTest,
                           public ::testing::WithParamInterface<ModeCase> {};

TEST_P(NetworkModeReading, OnlyTheExactNamesOfServerAndClientLeaveLocal)
{
    // An invalid QVariant stands for a missing key, so nothing is written then and the getter
    // meets empty preferences.
    if (GetParam().stored.isValid()) {
        preferences().setValue(QStringLiteral("network_mode"), GetParam().stored);
    }
    EXPECT_EQ(NetworkSettingsService::getMode(), GetParam().mode);
}

// The names are matched exactly, case included. Anything else, even a stored number, reads as
// local and raises no error, so a damaged setting cannot turn a machine into a server or client.
INSTANTIATE_TEST_SUITE_P(
    Stored, NetworkModeReading,
    ::testing::Values(ModeCase{"Nothing", QVariant(), NetworkMode::local},
                      ModeCase{"Server", QStringLiteral("server"), NetworkMode::server},
                      ModeCase{"Client", QStringLiteral("client"), NetworkMode::client},
                      ModeCase{"Local", QStringLiteral("local"), NetworkMode::local},
                      ModeCase{"Capitalised", QStringLiteral("Server"), NetworkMode::local},
                      ModeCase{"Upper", QStringLiteral("CLIENT"), NetworkMode::local},
                      ModeCase{"OtherWord", QStringLiteral("sunucu"), NetworkMode::local},
                      ModeCase{"Number", QVariant(1), NetworkMode::local}),
    [](const auto& info) { return std::string(info.param.name); });

// The address defaults to an empty string, while the tokens, the tunnel address, the employee id
// and the department are empty optionals. Callers have to test the two kinds differently.
TEST_F(NetworkSettingsTest, NothingStoredReadsAsTheDefaults)
{
    EXPECT_EQ(NetworkSettingsService::getPort(), 8080);
    EXPECT_EQ(NetworkSettingsService::getServerAddress(), QString());
    EXPECT_FALSE(NetworkSettingsService::getTunnelEnabled());
    EXPECT_EQ(NetworkSettingsService::getNamedTunnelToken(), std::nullopt);
    EXPECT_EQ(NetworkSettingsService::getNamedTunnelAddress(), std::nullopt);
    EXPECT_EQ(NetworkSettingsService::getAuthToken(), std::nullopt);
    EXPECT_EQ(NetworkSettingsService::getAuthEmployeeId(), std::nullopt);
    EXPECT_EQ(NetworkSettingsService::getAuthDepartment(), std::nullopt);
}

// The raw keys and kinds are checked besides the getters: a renamed key would pass a round trip,
// yet lose the settings already stored on a machine.
TEST_F(NetworkSettingsTest, PlainValuesAreStoredUnderTheirKeysWithTheirKinds)
{
    NetworkSettingsService::setMode(NetworkMode::client);
    NetworkSettingsService::setPort(9090);
    // Spaces and the line break come off on storing, so the preferences hold the trimmed address
    // and not just the getter's result.
    NetworkSettingsService::setServerAddress(QStringLiteral("  192.168.1.20 \n"));
    NetworkSettingsService::setTunnelEnabled(true);

    EXPECT_EQ(preferences().value(QStringLiteral("network_mode")),
              QVariant(QStringLiteral("client")));
    EXPECT_EQ(preferences().getInt(QStringLiteral("network_port")), 9090);
    EXPECT_EQ(preferences().getString(QStringLiteral("network_server_address")),
              QStringLiteral("192.168.1.20"));
    EXPECT_EQ(preferences().getBool(QStringLiteral("network_tunnel_enabled")), true);
    EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::client);
    EXPECT_EQ(NetworkSettingsService::getPort(), 9090);
    EXPECT_EQ(NetworkSettingsService::getServerAddress(), QStringLiteral("192.168.1.20"));
    EXPECT_TRUE(NetworkSettingsService::getTunnelEnabled());
}

// The address lies in the preferences and the token in the secure store, but they are set and
// cleared as a pair.
TEST_F(NetworkSettingsTest, NamedTunnelTokenIsKeptOnlyInTheSecureStoreAndClearedWithItsAddress)
{
    NetworkSettingsService::setNamedTunnel(QStringLiteral(" https://ofis.example.com \n"),
                                           QStringLiteral("\teyJhIjoiYiJ9 "));
    EXPECT_EQ(secret("network_named_tunnel_token"), QStringLiteral("eyJhIjoiYiJ9"));
    // The token must not lie in the readable settings next to its address.
    EXPECT_FALSE(preferences().contains(QStringLiteral("network_named_tunnel_token")));
    EXPECT_EQ(NetworkSettingsService::getNamedTunnelToken(), QStringLiteral("eyJhIjoiYiJ9"));
    EXPECT_EQ(NetworkSettingsService::getNamedTunnelAddress(),
              QStringLiteral("https://ofis.example.com"));

    // A token an earlier version left among the preferences goes too.
    preferences().setString(QStringLiteral("network_named_tunnel_token"), QStringLiteral("eski"));
    // Both places have to be cleared. If the copy in the preferences stayed, the next read would
    // find the secure store empty, move the copy over and bring the cleared token back.
    NetworkSettingsService::clearNamedTunnel();
    EXPECT_EQ(secret("network_named_tunnel_token"), std::nullopt);
    EXPECT_FALSE(preferences().contains(QStringLiteral("network_named_tunnel_token")));
    EXPECT_EQ(NetworkSettingsService::getNamedTunnelToken(), std::nullopt);
    EXPECT_EQ(NetworkSettingsService::getNamedTunnelAddress(), std::nullopt);
}

// Two logins in a row, the second without employee id and department. Keys that are merely skipped
// when absent would leave 42 and Muhasebe attached to the second user.
TEST_F(NetworkSettingsTest, LoginIsStoredWithItsTokenSecretAndAnAbsentIdOrDepartmentRemoved)
{
    NetworkSettingsService::setAuth(QStringLiteral("tok-1"), QStringLiteral("personel"),
                                    QStringLiteral("ayşe"), 42, QStringLiteral("Muhasebe"));
    EXPECT_EQ(secret("network_auth_token"), QStringLiteral("tok-1"));
    EXPECT_FALSE(preferences().contains(QStringLiteral("network_auth_token")));
    EXPECT_EQ(NetworkSettingsService::getAuthToken(), QStringLiteral("tok-1"));
    EXPECT_EQ(NetworkSettingsService::getAuthRole(), QStringLiteral("personel"));
    EXPECT_EQ(NetworkSettingsService::getAuthUsername(), QStringLiteral("ayşe"));
    EXPECT_EQ(NetworkSettingsService::getAuthEmployeeId(), 42);
    EXPECT_EQ(NetworkSettingsService::getAuthDepartment(), QStringLiteral("Muhasebe"));

    NetworkSettingsService::setAuth(QStringLiteral("tok-2"), QStringLiteral("yonetici"),
                                    QStringLiteral("mehmet"), std::nullopt, std::nullopt);
    EXPECT_EQ(NetworkSettingsService::getAuthToken(), QStringLiteral("tok-2"));
    EXPECT_EQ(NetworkSettingsService::getAuthRole(), QStringLiteral("yonetici"));
    EXPECT_EQ(NetworkSettingsService::getAuthUsername(), QStringLiteral("mehmet"));
    // Asked of the preferences themselves: the keys must be gone, not stored as an empty value.
    EXPECT_FALSE(preferences().contains(QStringLiteral("network_auth_employee_id")));
    EXPECT_FALSE(preferences().contains(QStringLiteral("network_auth_department")));
}

// A secret's key, the getter that reads it and a setter that stores a new one.
struct SecretCase {
    // The key serves the secure store and the preferences alike, and also names the test.
    const char* key;
    std::optional<QString> (*read)();
    // A plain function pointer is enough, since the lambdas used for it capture nothing.
    void (*store)(const QString& token);
};

class LegacyToken : public NetworkSettingsTest, public ::testing::WithParamInterface<SecretCase> {};

// Reading has a side effect here: the first read writes the token to the secure store and removes
// it from the preferences. The second read can therefore get it from the secure store alone.
TEST_P(LegacyToken, MovesFromThePreferencesIntoTheSecureStoreWhenFirstRead)
{
    const QString key = text(GetParam().key);
    preferences().setString(key, QStringLiteral("eski-anahtar"));

    EXPECT_EQ(GetParam().read(), QStringLiteral("eski-anahtar"));
    EXPECT_EQ(SecureStore::instance().read(key), QStringLiteral("eski-anahtar"));
    EXPECT_FALSE(preferences().contains(key));
    EXPECT_EQ(GetParam().read(), QStringLiteral("eski-anahtar"));
}

// The move happens only when the secure store has no value. Otherwise the old copy is ignored and,
// on a read, left where it is; it must not overwrite the newer token.
TEST_P(LegacyToken, ASecretAlreadyInTheSecureStoreWinsAndLeavesThePreferencesAlone)
{
    const QString key = text(GetParam().key);
    SecureStore::instance().write(key, QStringLiteral("yeni"));
    preferences().setString(key, QStringLiteral("eski"));

    EXPECT_EQ(GetParam().read(), QStringLiteral("yeni"));
    EXPECT_EQ(preferences().getString(key), QStringLiteral("eski"));
}

// A new token stored while an earlier version's copy still lies among the preferences: the
// old copy leaves the settings file instead of staying there readable for good.
TEST_P(LegacyToken, StoringANewTokenTakesTheOldCopyOutOfThePreferences)
{
    const QString key = text(GetParam().key);
    preferences().setString(key, QStringLiteral("eski"));

    // Unlike a read, storing does remove the old copy, even though the secure store already
    // decides what is returned.
    GetParam().store(QStringLiteral("yeni"));

    EXPECT_FALSE(preferences().contains(key));
    EXPECT_EQ(SecureStore::instance().read(key), QStringLiteral("yeni"));
    EXPECT_EQ(GetParam().read(), QStringLiteral("yeni"));
}

// Both tokens run through the same three tests, so they must keep the same rules for moving,
// precedence and removal.
INSTANTIATE_TEST_SUITE_P(
    Keys, LegacyToken,
    ::testing::Values(SecretCase{"network_auth_token", &NetworkSettingsService::getAuthToken,
                                 [](const QString& token) {
                                     // Role and name are there because setAuth stores a whole
                                     // login; the tests look at the token alone.
                                     NetworkSettingsService::setAuth(
                                         token, QStringLiteral("personel"), QStringLiteral("ayşe"),
                                         std::nullopt, std::nullopt);
                                 }},
                      SecretCase{"network_named_tunnel_token",
                                 &NetworkSettingsService::getNamedTunnelToken,
                                 [](const QString& token) {
                                     // The address goes along for the same reason, as a tunnel is
                                     // set together with its token.
                                     NetworkSettingsService::setNamedTunnel(
                                         QStringLiteral("https://ofis.example.com"), token);
                                 }}),
    [](const auto& info) { return std::string(info.param.key); });

// What was typed, the port, and the base address made of them.
struct AddressCase {
    const char* name;
    const char* typed;
    int port;
    const char* base;
};

// No environment is needed, as the result depends on the typed text and the port alone.
class AddressNormalizing : public ::testing::TestWithParam<AddressCase> {};

TEST_P(AddressNormalizing, GivesTheBaseAddress)
{
    EXPECT_EQ(NetworkSettingsService::normalizeAddress(text(GetParam().typed), GetParam().port),
              text(GetParam().base));
}

INSTANTIATE_TEST_SUITE_P(
    Typed, AddressNormalizing,
    ::testing::Values(
        AddressCase{"HostWithSpaces", "  192.168.1.10 \t", 8080, "http://192.168.1.10:8080"},
        AddressCase{"NameGetsThePort", "ofis-sunucu", 9000, "http://ofis-sunucu:9000"},
        AddressCase{"OwnPortWins", "ofis.local:9000", 8080, "http://ofis.local:9000"},
        AddressCase{"HttpsKeptWithoutPort", " https://ofis.example.com ", 8080,
                    "https://ofis.example.com"},
        AddressCase{"HttpKeptWithoutPort", "http://10.0.0.2", 9000, "http://10.0.0.2"},
        AddressCase{"Ipv6GetsNoPort", "fe80::1", 8080, "http://fe80::1"},
        // The scheme is compared case-sensitively; the colon then keeps the port off.
        AddressCase{"UpperCaseScheme", "HTTP://ofis", 8080, "http://HTTP://ofis"}),
    [](const auto& info) { return std::string(info.param.name); });

// A connection code and the pair it decodes to, or none.
struct CodeCase {
    const char* name;
    QString code;
    std::optional<Pair> decoded;
};

// Builds a code as a sender would: JSON in the URL form of Base64, which has - and _ where the
// usual alphabet has + and /. Without the second argument the trailing = signs are left out; both
// forms must decode.
QString encoded(const char* json, bool padded = false)
{
    QByteArray::Base64Options options = QByteArray::Base64UrlEncoding;
    if (!padded) {
        options |= QByteArray::OmitTrailingEquals;
    }
    return QString::fromLatin1(QByteArray(json).toBase64(options));
}

// The result shared by the cases that differ merely in padding, key order or surrounding white
// space.
const Pair kOffice{QStringLiteral("https://ofis.example.com"), QStringLiteral("eyJ0-_b")};

class CombinedCode : public ::testing::TestWithParam<CodeCase> {};

// A bad code gives an empty optional and no exception, so one comparison covers both outcomes.
TEST_P(CombinedCode, DecodesToTheAddressAndTokenOrToNone)
{
    EXPECT_EQ(NetworkSettingsService::decodeCombinedCode(GetParam().code), GetParam().decoded);
}

// White space around the code is dropped, but inside it the values stay as they are, as the token
// " t " shows. Address and token must both be non-empty strings, and the address must bring its
// own http or https; here, unlike in normalizeAddress, no scheme is added. A fault at any layer,
// from Base64 through UTF-8 and JSON to the fields, ends in the same empty result.
INSTANTIATE_TEST_SUITE_P(
    Codes, CombinedCode,
    ::testing::Values(
        CodeCase{"Plain", encoded(R"({"address":"https://ofis.example.com","token":"eyJ0-_b"})"),
                 kOffice},
        CodeCase{"Padded",
                 encoded(R"({"address":"https://ofis.example.com","token":"eyJ0-_b"})", true),
                 kOffice},
        CodeCase{"LineBreaksAround",
                 QStringLiteral("\n  ") +
                     encoded(R"({"token":"eyJ0-_b","address":"https://ofis.example.com"})") +
                     QStringLiteral(" \r\n"),
                 kOffice},
        CodeCase{"ValuesNotTrimmed", encoded(R"({"address":"http://10.0.0.5:8080","token":" t "})"),
                 Pair{QStringLiteral("http://10.0.0.5:8080"), QStringLiteral(" t ")}},
        CodeCase{"EmptyAddress", encoded(R"({"address":"","token":"t"})"), std::nullopt},
        CodeCase{"EmptyToken", encoded(R"({"address":"https://a.example.com","token":""})"),
                 std::nullopt},
        CodeCase{"NoToken", encoded(R"({"address":"https://a.example.com"})"), std::nullopt},
        CodeCase{"NumberToken", encoded(R"({"address":"https://a.example.com","token":5})"),
                 std::nullopt},
        CodeCase{"Array", encoded(R"(["https://a.example.com","t"])"), std::nullopt},
        CodeCase{"NotJson", encoded("adres=https://a.example.com"), std::nullopt},
        CodeCase{"NotUtf8", encoded("{\"address\":\"https://a.example.com\",\"token\":\"\xff\"}"),
                 std::nullopt},
        CodeCase{"NotBase64Url", QStringLiteral("bu bir kod değil!"), std::nullopt},
        CodeCase{"Empty", QString(), std::nullopt},
        CodeCase{"FtpAddress", encoded(R"({"address":"ftp://a.example.com","token":"t"})"),
                 std::nullopt},
        CodeCase{"AddressWithoutScheme", encoded(R"({"address":"a.example.com","token":"t"})"),
                 std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
