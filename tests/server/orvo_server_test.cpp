/*
 * Sends real HTTP requests to the running server and compares status codes, error texts and in
 * places whole bodies byte for byte. Accounts are written to the database, a login through the
 * client gives the token, and later requests carry it while a test changes the account, the clock
 * or the server behind it. Server and database are shared singletons, so a test that stops the
 * server has to start it again on port() before the client can reach it.
 */
#include <QTcpServer>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/servis_talebi.h"
#include "modules/department.h"
#include "server/orvo_server.h"
#include "server/server_fixture.h"
#include "server/session_store.h"
#include "support/fake_clock.h"
#include "utils/app_error.h"

namespace {

const QString kLoginRequired = QStringLiteral("Giriş gerekli");

// The two values go in untouched, so blanks and letter case reach the server as given; the
// trimming and refusal tests depend on that.
QByteArray loginBody(const QString& username, const QString& pin)
{
    return QJsonDocument(
               QJsonObject{{QStringLiteral("username"), username}, {QStringLiteral("pin"), pin}})
        .toJson(QJsonDocument::Compact);
}

}  // namespace

class OrvoServerTest : public ServerFixture {
protected:
    ActivityQueries& accounts() { return DatabaseHelper::instance().activity(); }
};

// Without a session a path that does not exist answers 401, the same as one that does, so the
// session is checked before the route.
TEST_F(OrvoServerTest, OpenPathsAndRefusalsWithoutAValidSession)
{
    struct Case {
        QByteArray method;
        QString path;
        QByteArray authorization;
        int status;
        QByteArray body;
    };
    // Open paths match by method and whole path: a query after /health changes nothing, while POST
    // / and /health/x already need a session. Logout answers 200 even with no token or an unknown
    // one.
    const Case cases[] = {
        {"GET", "/", {}, 200, R"({"ok":true,"app":"Orvanta"})"},
        {"GET", "/health", {}, 200, R"({"ok":true})"},
        {"GET", "/health?x=1", {}, 200, R"({"ok":true})"},
        {"POST", "/", {}, 401, R"({"error":"Giriş gerekli"})"},
        {"GET", "/health/x", {}, 401, R"({"error":"Giriş gerekli"})"},
        {"GET", "/no-such-route", {}, 401, R"({"error":"Giriş gerekli"})"},
        {"GET", "/tasks", "Bearer unknown", 401, R"({"error":"Giriş gerekli"})"},
        {"POST", "/logout", {}, 200, R"({"ok":true})"},
        {"POST", "/logout", "Bearer unknown", 200, R"({"ok":true})"},
    };
    for (const Case& c : cases) {
        const auto result = client().send(c.method, c.path, {}, c.authorization);
        EXPECT_EQ(result.status, c.status) << c.method.constData() << " " << c.path.toStdString();
        EXPECT_EQ(result.body, c.body) << c.path.toStdString();
        EXPECT_EQ(result.contentType, QByteArray("application/json; charset=utf-8"));
    }
}

TEST_F(OrvoServerTest, BearerSchemeIsExactAndLogoutEndsTheSession)
{
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("patron"));
    // Fits 32 bytes in base64: 30 of them fill ten groups of four characters, the last 2 give
    // three characters and one '=', so 44 in all.
    ASSERT_EQ(token.size(), 44);
    EXPECT_TRUE(token.endsWith(QLatin1Char('=')));

    EXPECT_EQ(client().send("GET", "/tasks", {}, "Bearer " + token.toUtf8()).status, 200);
    // The same valid token each time, so a refusal can come only from the prefix: lower case, a
    // second space, another word, none at all.
    for (const QByteArray& scheme :
         {QByteArray("bearer "), QByteArray("Bearer  "), QByteArray("Token "), QByteArray("")}) {
        const auto refused = client().send("GET", "/tasks", {}, scheme + token.toUtf8());
        EXPECT_EQ(refused.status, 401) << scheme.constData();
        EXPECT_EQ(refused.error(), kLoginRequired);
    }

    EXPECT_EQ(client().send("POST", "/logout", {}, "Bearer " + token.toUtf8()).status, 200);
    EXPECT_EQ(client().get("/tasks", token).status, 401);
}

TEST_F(OrvoServerTest, UnknownPathsAnswerNotFoundOnlyAfterTheSession)
{
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("patron"));
    // /no-such-route gives 401 without a session and 404 here. The others show that a trailing
    // slash or an extra segment is not matched to the shorter route.
    for (const QString& path : {QStringLiteral("/no-such-route"), QStringLiteral("/projects/"),
                                QStringLiteral("/tasks/1/x"), QStringLiteral("/files/1/2")}) {
        const auto result = client().get(path, token);
        EXPECT_EQ(result.status, 404) << path.toStdString();
        EXPECT_EQ(result.error(), QStringLiteral("Bulunamadı"));
    }
    EXPECT_EQ(client().call("PATCH", "/tasks", token).status, 404);
}

TEST_F(OrvoServerTest, LoginAnswersWithTheAccountInFixedKeyOrder)
{
    const qint64 person = addPerson(QStringLiteral("Ayşe Yılmaz"));
    addUser(QStringLiteral("ayse"), QStringLiteral("0042"), QStringLiteral("yonetici"), person,
            Department::muhasebe);
    // The name is trimmed before the lookup, so '  ayse ' finds ayse.
    const auto result =
        client().send("POST", "/login", loginBody(QStringLiteral("  ayse "), "0042"));
    ASSERT_EQ(result.status, 200) << result.body.constData();
    const QString token = result.object().value(QLatin1String("token")).toString();
    // arg() fills the lowest marker left, the token first and the person second; base64 has no
    // percent sign that could pass for a marker.
    EXPECT_EQ(result.body, QStringLiteral(R"({"token":"%1","username":"ayse","role":"yonetici",)"
                                          R"("employeeId":%2,"department":"muhasebe"})")
                               .arg(token)
                               .arg(person)
                               .toUtf8());

    addUser(QStringLiteral("veli"), QStringLiteral("1111"), QStringLiteral("personel"));
    const auto plain = client().send("POST", "/login", loginBody(QStringLiteral("veli"), "1111"));
    EXPECT_TRUE(plain.body.endsWith(R"("role":"personel","employeeId":null,"department":null})"))
        << plain.body.constData();
}

TEST_F(OrvoServerTest, LoginRefusals)
{
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), QStringLiteral("personel"));
    AppUser passive(QStringLiteral("pasif"),
                    AppUser::hashPinSecure(QStringLiteral("pasif"), "5555"));
    passive.active = false;
    accounts().insertUser(passive);

    struct Case {
        QByteArray body;
        int status;
        QString error;
    };
    // The PIN is not trimmed and the name is case-sensitive. An unknown or missing name gets the
    // same text as a wrong PIN, and a passive account is told so when its PIN is right.
    const Case cases[] = {
        {loginBody("ali", " 1234"), 401, "Kullanıcı adı veya PIN hatalı"},
        {loginBody("ALI", "1234"), 401, "Kullanıcı adı veya PIN hatalı"},
        {loginBody("kimse", "1234"), 401, "Kullanıcı adı veya PIN hatalı"},
        {R"({"pin":"1234"})", 401, "Kullanıcı adı veya PIN hatalı"},
        {loginBody("pasif", "5555"), 403, "Bu hesap pasif durumda"},
    };
    for (const Case& c : cases) {
        // Each refusal slows the next attempt for that name; a fresh server forgets it.
        OrvoServer::instance().stop();
        OrvoServer::instance().start(port());
        const auto result = client().send("POST", "/login", c.body);
        EXPECT_EQ(result.status, c.status) << c.body.constData();
        EXPECT_EQ(result.error(), c.error) << c.body.constData();
    }
    // Bodies that give no readable object, the last one for a byte that is not valid UTF-8, end as
    // 500 and not as a failed login; the text is left open.
    for (const QByteArray& body : {QByteArray("{not json"), QByteArray("[1,2]"),
                                   QByteArray("\"ali\""), QByteArray("{\"username\":\"\xff\"}")}) {
        const auto result = client().send("POST", "/login", body);
        EXPECT_EQ(result.status, 500) << body.constData();
        EXPECT_FALSE(result.error().isEmpty()) << body.constData();
    }
}

TEST_F(OrvoServerTest, LegacyHashIsUpgradedAtLoginAndTheNewFormIsCheckedNext)
{
    AppUser legacy(QStringLiteral("eski"), AppUser::hashPin(QStringLiteral("eski"), "2468"),
                   QStringLiteral("patron"));
    accounts().insertUser(legacy);

    EXPECT_FALSE(client().login(QStringLiteral("eski"), "2468").isEmpty());
    const QString stored = accounts().findUserByUsername(QStringLiteral("eski"))->pinHash;
    EXPECT_TRUE(stored.startsWith(QLatin1String("v2:"))) << stored.toStdString();
    EXPECT_TRUE(AppUser::verifyPinSecure(QStringLiteral("eski"), "2468", stored));

    EXPECT_FALSE(client().login(QStringLiteral("eski"), "2468").isEmpty());
    // The second login passed against the v2 form and left it as it was: the rewrite happens once.
    EXPECT_EQ(accounts().findUserByUsername(QStringLiteral("eski"))->pinHash, stored);
}

TEST_F(OrvoServerTest, EveryRequestReadsTheAccountAgain)
{
    struct Case {
        const char* name;
        const char* role;
        std::optional<QString> department;
        std::function<void(AppUser&)> change;  // empty: remove the account
        int status;
    };
    // 401 means the session no longer stands for an active account; 403 means the account is still
    // good but has lost its right to the cash books, which here comes from muhasebe or from the
    // role patron.
    const Case cases[] = {
        {"deactivated", "personel", Department::muhasebe, [](AppUser& u) { u.active = false; },
         401},
        {"removed", "personel", Department::muhasebe, nullptr, 401},
        {"department taken away", "personel", Department::muhasebe,
         [](AppUser& u) { u.department.reset(); }, 403},
        {"department changed", "personel", Department::muhasebe,
         [](AppUser& u) { u.department = Department::ik; }, 403},
        {"role lowered", "patron", std::nullopt,
         [](AppUser& u) { u.role = QStringLiteral("personel"); }, 403},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("kullanici%1").arg(++n);
        const QString token =
            loginAs(name, QString::fromLatin1(c.role), std::nullopt, c.department);
        // Has to succeed first, or the refusal below would say nothing about the change.
        ASSERT_EQ(client().get("/cash/books", token).status, 200) << c.name;
        AppUser user = *accounts().findUserByUsername(name);
        if (c.change) {
            c.change(user);
            accounts().updateUser(user);
        } else {
            accounts().deleteUser(*user.id);
        }
        EXPECT_EQ(client().get("/cash/books", token).status, c.status) << c.name;
    }

    // A removed account made again under the same name is another account.
    const QString token = loginAs(QStringLiteral("tekrar"), QStringLiteral("patron"));
    accounts().deleteUser(*accounts().findUserByUsername(QStringLiteral("tekrar"))->id);
    addUser(QStringLiteral("tekrar"), QStringLiteral("1234"), QStringLiteral("patron"));
    // Name and role are the same again, yet the old token does not pass to the new row.
    EXPECT_EQ(client().get("/tasks", token).status, 401);
}

TEST_F(OrvoServerTest, SessionIsValidForTwelveIdleHoursExactly)
{
    // Set up before the login so that the session's first time already comes from it.
    FakeClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"));

    clock.advance(SessionStore::kIdleLimitMs);
    EXPECT_EQ(client().get("/tasks", token).status,
              200);  // exactly 12 hours: still valid, refreshed
    // Now 24 hours after login: the request at 12 hours restarted the count.
    clock.advance(SessionStore::kIdleLimitMs);
    EXPECT_EQ(client().get("/tasks", token).status, 200);
    // The clock counts milliseconds: one past the limit is the first instant it has ended.
    clock.advance(SessionStore::kIdleLimitMs + 1);
    EXPECT_EQ(client().get("/tasks", token).status, 401);
    // With a start at 9:00 on 1 May the last good request was at 9:00 on 2 May and the refusal at
    // 21:00:00.001. Going back 12 hours gives 9:00:00.001, well inside the limit, so a session
    // merely kept would be accepted again.
    clock.set(clock.now() - SessionStore::kIdleLimitMs);
    EXPECT_EQ(client().get("/tasks", token).status, 401);  // removed, not merely refused
}

TEST_F(OrvoServerTest, StartKeepsItsPortAndStopForgetsSessions)
{
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("personel"));
    // Some port other than the current one, whichever that is; a start while running is ignored
    // and leaves the sessions alone.
    OrvoServer::instance().start(port() == 65000 ? 65001 : 65000);
    EXPECT_EQ(OrvoServer::instance().port(), port());
    EXPECT_EQ(client().get("/tasks", token).status, 200);

    OrvoServer::instance().stop();
    EXPECT_FALSE(OrvoServer::instance().port().has_value());
    EXPECT_EQ(client().get("/health").status, 0);
    OrvoServer::instance().stop();  // stopped already: still fine
    EXPECT_EQ(OrvoServer::instance().sessions().size(), 0);

    OrvoServer::instance().start(port());
    EXPECT_EQ(client().get("/tasks", token).status, 401);
}

TEST_F(OrvoServerTest, PortInUseFailsWithThePlatformsText)
{
    OrvoServer::instance().stop();
    QTcpServer taken;
    ASSERT_TRUE(taken.listen(QHostAddress::AnyIPv4, 0));
    try {
        OrvoServer::instance().start(taken.serverPort());
        FAIL() << "the port was free";
    } catch (const AppError& error) {
        // The wording belongs to the platform, so it is checked only for being there.
        EXPECT_FALSE(error.message().isEmpty());
    }
    EXPECT_FALSE(OrvoServer::instance().port().has_value());
}

TEST_F(OrvoServerTest, BodiesAreCappedAndCheckedWithoutHarmToTheServer)
{
    const QString token = loginAs(QStringLiteral("ali"), QStringLiteral("patron"));
    const QByteArray auth = "Bearer " + token.toUtf8();

    // A photo for a service request, nearly as large as a body may be ("AAAA" is base64).
    ServisTalebi talep(addPerson(QStringLiteral("Ayşe Kaya")));
    talep.durum = ServisDurumu::atandi;
    const qint64 request = *DatabaseHelper::instance().service().insertServisTalebi(talep).id;
    // Dividing and multiplying by 4 rounds down to whole base64 groups, 801 to 800 for instance,
    // so no padding is needed. The JSON around the data takes 17 bytes, which leaves the body at
    // least 183 bytes below the limit.
    QByteArray photo =
        R"({"dataBase64":")" + QByteArray((OrvoServer::kMaxBodyBytes - 200) / 4 * 4, 'A') + R"("})";
    EXPECT_EQ(
        client()
            .send("POST", QStringLiteral("/servis-talepleri/%1/foto").arg(request), photo, auth)
            .status,
        200);

    const QByteArray tooLarge(OrvoServer::kMaxBodyBytes + 1, ' ');
    const auto refused = client().send("POST", "/tasks", tooLarge, auth);
    EXPECT_EQ(refused.status, 400);
    EXPECT_FALSE(refused.error().isEmpty());

    // Small enough but unusable: bad UTF-8, an array, no JSON, and a proper object whose due value
    // is not a date.
    for (const QByteArray& body : {QByteArray("\xc3\x28"), QByteArray("[]"), QByteArray("nope"),
                                   QByteArray(R"({"due":"yarın"})")}) {
        const auto result = client().send("POST", "/tasks", body, auth);
        EXPECT_EQ(result.status, 500) << body.constData();
        EXPECT_FALSE(result.error().isEmpty());
    }
    EXPECT_EQ(client().get("/health").status, 200);
}
