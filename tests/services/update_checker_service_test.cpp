/*
 * Runs the update check against a real HTTPS server on loopback and tests its version and link
 * rules directly. For the server tests, the fixture makes a fresh certificate authority with
 * openssl, starts LocalHttpsServer with a certificate signed by it, and points the host preference
 * and the checker's trusted authorities at them. A test then sets the server's answer, calls
 * check(), and compares the result with what the server recorded. The parameterised tests at the
 * end need no server: they cover version order, build numbers and which download links reach the
 * browser.
 */
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

#include <QCoroTask>

#include "services/update_checker_service.h"
#include "support/test_environment.h"
#include "support/url_recorder.h"
#include "utils/memory_preference_store.h"

namespace {

using Checker = UpdateCheckerService;
using State = UpdateCheckResult::State;

// A test authority and a certificate it signed for 127.0.0.1, made with openssl in `folder`.
struct TestTls {
    // The client is told to trust the authority; the certificate and its key are what the server
    // presents.
    QSslCertificate authority;
    QSslCertificate certificate;
    QSslKey key;
};

bool runOpenssl(const QString& folder, const QStringList& arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    openssl.start(QStringLiteral("openssl"), arguments);
    // A program that is missing or still running after 30 seconds makes waitForFinished() false.
    // The exit code is looked at only after a normal exit, since it means nothing after a crash.
    return openssl.waitForFinished(30000) && openssl.exitStatus() == QProcess::NormalExit &&
           openssl.exitCode() == 0;
}

// A file that cannot be opened gives empty bytes. The certificate or key built from them is null,
// which makeTestTls() checks for.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Works in three openssl steps: a self-signed authority, a key with a signing request for the
// server, and the server certificate signed by the authority. Gives nullopt if a step fails or a
// result cannot be parsed.
std::optional<TestTls> makeTestTls(const QString& folder)
{
    const QString curve = QStringLiteral("ec_paramgen_curve:prime256v1");
    QFile extensions(QDir(folder).filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly) ||
        extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n") < 0) {
        return std::nullopt;
    }
    // Flushes the buffered text to disk before another process reads the file.
    extensions.close();
    // The steps depend on each other's files: the third needs ca.pem and ca.key from the first and
    // server.csr from the second. The && chain stops at the first failure.
    const bool made =
        runOpenssl(
            folder,
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("ec"), QStringLiteral("-pkeyopt"), curve, QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
             QStringLiteral("ca.pem"), QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-subj"), QStringLiteral("/CN=Orvanta Test CA"),
             QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
             QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")}) &&
        runOpenssl(folder, {QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                            QStringLiteral("-pkeyopt"), curve, QStringLiteral("-nodes"),
                            QStringLiteral("-keyout"), QStringLiteral("server.key"),
                            QStringLiteral("-out"), QStringLiteral("server.csr"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
        runOpenssl(folder,
                   {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                    QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                    QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                    QStringLiteral("-CAcreateserial"), QStringLiteral("-days"), QStringLiteral("2"),
                    QStringLiteral("-out"), QStringLiteral("server.pem"),
                    QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    if (!made) {
        return std::nullopt;
    }
    const QDir dir(folder);
    // QSslKey has to be told the algorithm; Ec matches the "ec" keys requested above.
    TestTls tls{QSslCertificate(readFile(dir.filePath(QStringLiteral("ca.pem")))),
                QSslCertificate(readFile(dir.filePath(QStringLiteral("server.pem")))),
                QSslKey(readFile(dir.filePath(QStringLiteral("server.key"))), QSsl::Ec)};
    if (tls.authority.isNull() || tls.certificate.isNull() || tls.key.isNull()) {
        return std::nullopt;
    }
    return tls;
}

// The update host on loopback: answers every GET with one status and body, or, stalled,
// takes the request and never answers.
class LocalHttpsServer : public QTcpServer {
public:
    LocalHttpsServer(const TestTls& tls) : m_tls(tls) {}

    int status = 200;
    QByteArray body;
    bool stalled = false;
    // First line of each request received. readyRead delivers decrypted data only, so the list
    // stays empty when the TLS handshake fails.
    QStringList requestLines;
    // Read from another thread when the server runs on a thread of its own.
    std::atomic<int> answered{0};

protected:
    // Replaces the default handling, which would make a plain QTcpSocket. The server is the
    // socket's parent, so remaining sockets are deleted along with it.
    void incomingConnection(qintptr descriptor) override
    {
        auto* socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        // Certificate and key must be set before startServerEncryption(), because the handshake
        // presents them.
        socket->setLocalCertificate(m_tls.certificate);
        socket->setPrivateKey(m_tls.key);
        // A request may arrive in several pieces, so each connection collects its own. The lambda
        // shares ownership of the buffer and keeps it alive after this function returns.
        auto received = std::make_shared<QByteArray>();
        connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
            received->append(socket->readAll());
            // The empty line ends the header. A GET carries no body, so the request is complete at
            // that point.
            if (!received->contains("\r\n\r\n")) {
                return;
            }
            // Recorded before the stalled check, so a request that gets no answer is still
            // counted.
            requestLines.append(QString::fromLatin1(received->left(received->indexOf("\r\n"))));
            if (!stalled) {
                answer(socket);
            }
        });
        socket->startServerEncryption();
    }

private:
    void answer(QSslSocket* socket)
    {
        // Any status other than 200 gets the text "Not Found"; the cases below use only 200 and
        // 404.
        const QByteArray reason = status == 200 ? "OK" : "Not Found";
        socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
                      "\r\nContent-Type: application/json\r\nContent-Length: " +
                      QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        // Closes only after the data written above has been sent, so the answer is not cut short.
        socket->disconnectFromHost();
        ++answered;
    }

    TestTls m_tls;
};

// Gives each test its own authority, server and port. A failed ASSERT in SetUp() skips the test
// body, but TearDown() still runs, also when no server was made.
class UpdateCheckerServiceTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        ASSERT_TRUE(QSslSocket::supportsSsl());
        const QString folder = QDir(homeDir()).filePath(QStringLiteral("tls"));
        ASSERT_TRUE(QDir().mkpath(folder));
        std::optional<TestTls> made = makeTestTls(folder);
        ASSERT_TRUE(made) << "openssl could not make the test authority";
        tls = *made;
        server = std::make_unique<LocalHttpsServer>(tls);
        // No port is given, so the system picks a free one. The host preference can therefore be
        // written only after listen().
        ASSERT_TRUE(server->listen(QHostAddress::LocalHost));
        preferences().setString(Checker::kHostKey,
                                QStringLiteral("https://127.0.0.1:%1").arg(server->serverPort()));
        Checker::setCaCertificatesForTesting({tls.authority});
    }
    void TearDown() override
    {
        // The authorities and the time-out are set through static calls and would carry over into
        // the next test.
        Checker::setCaCertificatesForTesting({});
        Checker::setTimeoutForTesting(std::chrono::milliseconds(0));
        server.reset();
        TestEnvironment::TearDown();
    }

    // waitFor() turns this thread's event loop until the check ends. The fixture's server lives in
    // the same thread and can answer only because of that.
    static UpdateCheckResult check() { return QCoro::waitFor(Checker::checkForUpdate()); }

    TestTls tls;
    std::unique_ptr<LocalHttpsServer> server;
};

// What the update host answers, and what the check makes of it.
struct HostCase {
    // Becomes part of the gtest name, so it may hold only letters, digits and underscores.
    const char* label;
    int status;
    const char* body;
    bool stalled;
    State state;
    // Compared only when the check reports an update; the other cases leave it empty.
    UpdateInfo update;
};

class UpdateHostAnswers : public UpdateCheckerServiceTest,
                          public ::testing::WithParamInterface<HostCase> {};

TEST_P(UpdateHostAnswers, OnlyAReadableManifestSaysUpToDateAndEveryFailureIsItsOwnState)
{
    const HostCase& c = GetParam();
    server->status = c.status;
    // The running version is filled in at run time, so the "Same" case holds whichever version is
    // built.
    server->body = QByteArray(c.body).replace("RUNNING", Checker::runningVersion().toUtf8());
    server->stalled = c.stalled;
    if (c.stalled) {
        // Shortened for the stalled case only, which ends by running into the time-out.
        Checker::setTimeoutForTesting(std::chrono::milliseconds(300));
    }

    const UpdateCheckResult result = check();

    EXPECT_EQ(result.state, c.state) << result.failure.toStdString();
    // An update is present exactly when the state says one is available.
    EXPECT_EQ(result.update.has_value(), c.state == State::UpdateAvailable);
    if (result.update) {
        EXPECT_EQ(*result.update, c.update);
    }
    // The failure text follows the same rule: filled for Failed, empty for the two other states.
    EXPECT_EQ(result.failure.isEmpty(), c.state != State::Failed);
    // Exactly one request for each case, so a failed check is not repeated.
    EXPECT_EQ(server->requestLines, QStringList{QStringLiteral("GET /version.json HTTP/1.1")});
}

const char* const kNewer =
    R"({"latest":"99.1.0","url":"https://orvanta.example/indir","notes":"Hızlı arama"})";

// Missing or null notes and the unknown key "x" are accepted. A missing url, a version given as a
// number, a body that is not JSON or one that is not an object must end as Failed, never as
// UpToDate.
INSTANTIATE_TEST_SUITE_P(
    Answers, UpdateHostAnswers,
    ::testing::Values(
        HostCase{"Newer",
                 200,
                 kNewer,
                 false,
                 State::UpdateAvailable,
                 {QStringLiteral("99.1.0"), QStringLiteral("https://orvanta.example/indir"),
                  QStringLiteral("Hızlı arama")}},
        HostCase{"NewerWithoutNotes",
                 200,
                 R"({"latest":"99.0","url":"https://o.example","x":1})",
                 false,
                 State::UpdateAvailable,
                 {QStringLiteral("99.0"), QStringLiteral("https://o.example"), QString()}},
        HostCase{"Same",
                 200,
                 R"({"latest":"RUNNING","url":"https://o.example"})",
                 false,
                 State::UpToDate,
                 {}},
        HostCase{"Older",
                 200,
                 R"({"latest":"0.9.9","url":"https://o.example","notes":null})",
                 false,
                 State::UpToDate,
                 {}},
        HostCase{"NotFound", 404, "{}", false, State::Failed, {}},
        HostCase{"Stalled", 200, kNewer, true, State::Failed, {}},
        HostCase{"NoUrl", 200, R"({"latest":"99.0.0"})", false, State::Failed, {}},
        HostCase{"NumberVersion",
                 200,
                 R"({"latest":2,"url":"https://o.example"})",
                 false,
                 State::Failed,
                 {}},
        HostCase{"NotJson", 200, "<html></html>", false, State::Failed, {}},
        HostCase{"Array", 200, "[]", false, State::Failed, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(UpdateCheckerServiceTest, HostWithoutTheTestAuthorityIsAFailure)
{
    // Takes back the trust set in SetUp(), so the client refuses the server's certificate during
    // the handshake.
    Checker::setCaCertificatesForTesting({});
    server->body = kNewer;
    const UpdateCheckResult result = check();
    EXPECT_EQ(result.state, State::Failed);
    // The good manifest was ready to be served, but the client must break off before sending its
    // request.
    EXPECT_TRUE(server->requestLines.isEmpty());
}

TEST_F(UpdateCheckerServiceTest, PlainHttpHostIsNeverAsked)
{
    preferences().setString(Checker::kHostKey,
                            QStringLiteral("http://127.0.0.1:%1").arg(server->serverPort()));
    // A host with plain http yields an empty URL, so the check fails without opening a connection.
    EXPECT_EQ(Checker::manifestUrl(), QUrl());
    EXPECT_EQ(check().state, State::Failed);
    EXPECT_TRUE(server->requestLines.isEmpty());
}

// The host's answer comes while the window's thread is held busy and never turns its loop:
// the exchange does not wait for the window; its result is taken once the loop turns again.
TEST_F(UpdateCheckerServiceTest, TheHostIsAnsweredWhileTheWindowsThreadIsHeldBusy)
{
    // The fixture's server shares the test's thread and could not answer while that thread is
    // busy, so this test runs a second one on a thread of its own.
    QThread serverThread;
    serverThread.start();
    // Belongs to the server thread and serves as the context object that makes the lambdas below
    // run there.
    QObject place;
    place.moveToThread(&serverThread);
    LocalHttpsServer* away = nullptr;
    QMetaObject::invokeMethod(
        &place,
        [&] {
            // Created inside the lambda so that the server and its sockets belong to the thread
            // whose event loop serves them. The blocking call makes sure away is set before it is
            // used.
            away = new LocalHttpsServer(tls);
            away->body = kNewer;
            away->listen(QHostAddress::LocalHost);
        },
        Qt::BlockingQueuedConnection);
    ASSERT_TRUE(away->isListening());
    preferences().setString(Checker::kHostKey,
                            QStringLiteral("https://127.0.0.1:%1").arg(away->serverPort()));

    // A QCoro task starts running when it is called, so the request is already under way before
    // anything waits for it.
    QCoro::Task<UpdateCheckResult> checking = Checker::checkForUpdate();
    // Busy without turning the loop, for at most the check's own time-out.
    const QDeadlineTimer bound(Checker::kTimeout);
    while (away->answered.load() == 0 && !bound.hasExpired()) {
        QThread::msleep(5);
    }
    // Checked before waitFor(): the server has answered although this thread's event loop has not
    // turned since the check began.
    EXPECT_EQ(away->answered.load(), 1);
    const UpdateCheckResult result = QCoro::waitFor(std::move(checking));
    EXPECT_EQ(result.state, State::UpdateAvailable) << result.failure.toStdString();

    // The server is deleted on its own thread, and the call blocks until that is done. It has to
    // come before quit(), which ends the loop that runs the lambda.
    QMetaObject::invokeMethod(
        &place, [away] { delete away; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    // A QThread must not be destroyed while still running, so the end of the thread is awaited
    // here.
    serverThread.wait();
}

TEST_F(UpdateCheckerServiceTest, DefaultHostServesTheManifestPathOverHttps)
{
    // Removes the host SetUp() stored, so the built-in default applies. Only the URL is looked at;
    // no request is sent.
    preferences().remove(Checker::kHostKey);
    const QUrl url = Checker::manifestUrl();
    EXPECT_EQ(url.scheme(), QStringLiteral("https"));
    EXPECT_EQ(url.path(), QStringLiteral("/version.json"));
}

// Two version texts and whether the first is newer.
struct VersionCase {
    const char* latest;
    const char* current;
    bool newer;
};

class VersionOrder : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionOrder, PiecesCompareAsNumbersAfterNonDigitsAreDropped)
{
    const VersionCase& c = GetParam();
    EXPECT_EQ(Checker::isNewer(QString::fromUtf8(c.latest), QString::fromUtf8(c.current)), c.newer)
        << c.latest << " vs " << c.current;
}

// In 1.10.0 against 1.9.9, 10 beats 9 as a number although it sorts lower as text. A missing piece
// counts as 0, so 1.6 equals 1.6.0. Dropping non-digits turns "0-beta" into 0, which is not newer,
// but "0+9" into 09, which is 9 and newer than 0.
INSTANTIATE_TEST_SUITE_P(
    Versions, VersionOrder,
    ::testing::Values(VersionCase{"1.7.0", "1.6.0", true}, VersionCase{"1.10.0", "1.9.9", true},
                      VersionCase{"1.9.9", "1.10.0", false}, VersionCase{"1.6", "1.6.0", false},
                      VersionCase{"1.6.0", "1.6", false}, VersionCase{"1.6.1", "1.6", true},
                      VersionCase{"v1.7.0", "1.6.0", true}, VersionCase{"v1.6.0", "1.6.0", false},
                      VersionCase{"1.6.0-beta", "1.6.0", false},
                      VersionCase{"1.6.0+9", "1.6.0", true}, VersionCase{"", "0", false},
                      VersionCase{"2", "1.99.99", true}));

TEST(UpdateRunningVersion, BuildNumberIsLeftOut)
{
    EXPECT_EQ(Checker::withoutBuildNumber(QStringLiteral("1.6.0+8")), QStringLiteral("1.6.0"));
    // The build number may follow a plus sign or stand as a fourth piece; both forms are cut back
    // to three pieces.
    EXPECT_EQ(Checker::withoutBuildNumber(QStringLiteral("1.6.0.8")), QStringLiteral("1.6.0"));
    EXPECT_EQ(Checker::withoutBuildNumber(QStringLiteral("1.6.0")), QStringLiteral("1.6.0"));
    EXPECT_EQ(Checker::runningVersion(),
              Checker::withoutBuildNumber(QStringLiteral(ORVANTA_VERSION)));
}

// A download link, and whether the browser is given it.
struct LinkCase {
    const char* url;
    bool opened;
};

class DownloadLink : public ::testing::TestWithParam<LinkCase> {};

TEST_P(DownloadLink, OnlyHttpsAddressesReachTheBrowser)
{
    // The recorder also takes the schemes that must be refused, so a link passed on by mistake
    // would show up in its list.
    UrlRecorder browser({QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("file"),
                         QStringLiteral("javascript")});
    const LinkCase& c = GetParam();
    const UpdateInfo update{QStringLiteral("9.0.0"), QString::fromUtf8(c.url), QString()};
    EXPECT_EQ(Checker::openDownloadPage(update), c.opened);
    // Checked apart from the return value: a refused link must not have been handed over, and an
    // accepted one exactly once.
    EXPECT_EQ(browser.urls().size(), c.opened ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Links, DownloadLink,
                         ::testing::Values(LinkCase{"https://orvanta.example/indir", true},
                                           LinkCase{"http://orvanta.example/indir", false},
                                           LinkCase{"file:///etc/passwd", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"https://", false}, LinkCase{"", false}));

}  // namespace
