/*
 * Runs ImapClient against a scripted TLS server on the loopback address and checks the commands it
 * sends, the answers it reads and the texts of its failures. Server and client share the test's
 * thread, so the server answers only while the event loop is turned, mostly by QCoro::waitFor. A
 * test usually logs in first, which uses up tag T001, then replaces the peer's script and sees the
 * next command as T002. TLS trust and the wait limit are static on the client and are put back
 * after each test. The last tests call the parsing and quoting functions directly, without a
 * socket.
 */
#include <QPointer>
#include <QThread>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <functional>
#include <mutex>

#include "services/imap_client.h"
#include "support/test_certificates.h"

namespace {

// A scripted IMAP server on 127.0.0.1 with TLS from the first byte: it greets, then hands every
// line it receives to the test's script, which answers on the socket.
class ScriptedImapPeer {
public:
    using Script = std::function<void(QSslSocket& socket, const QByteArray& line)>;

    explicit ScriptedImapPeer(const QString& certificates)
    {
        m_server.setSslConfiguration(TestCertificates::serving(certificates));
        // A TLS connection is pending only once its handshake is done.
        QObject::connect(&m_server, &QSslServer::pendingConnectionAvailable, &m_server, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied each
            // time.
            while (QTcpSocket* next = m_server.nextPendingConnection()) {
                auto* socket = static_cast<QSslSocket*>(next);
                m_socket = socket;
                QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket] {
                    // TLS data arrives in arbitrary chunks. The buffer keeps an unfinished line
                    // until its CRLF comes, and the loop takes out several lines that came
                    // together.
                    m_pending += socket->readAll();
                    for (qsizetype end = m_pending.indexOf("\r\n"); end >= 0;
                         end = m_pending.indexOf("\r\n")) {
                        const QByteArray line = m_pending.left(end);
                        m_pending.remove(0, end + 2);
                        // Recorded before the script runs and also when no script is set, so a
                        // test can count the commands the client sent even if nobody answered
                        // them.
                        lines.append(line);
                        if (script) {
                            script(*socket, line);
                        }
                    }
                });
                // In IMAP the server speaks first, so this untagged greeting goes out before any
                // command is read.
                socket->write("* OK Test IMAP hazir\r\n");
            }
        });
        // No port is given, so the system picks a free one; port() has its number only after this
        // call.
        m_server.listen(QHostAddress::LocalHost);
    }

    int port() const { return m_server.serverPort(); }
    QSslSocket* socket() const { return m_socket; }

    // Answers every command with a tagged OK after the untagged lines `before` gives for it.
    static Script okAfter(std::function<QByteArray(const QByteArray& command)> before = {})
    {
        // Splits "T002 SELECT INBOX" into the tag T002 and the command SELECT INBOX, and sends the
        // untagged lines before the tagged one that ends the answer. The check of before is needed
        // because calling an empty std::function throws.
        return [before](QSslSocket& socket, const QByteArray& line) {
            const QByteArray tag = line.left(line.indexOf(' '));
            const QByteArray command = line.mid(tag.size() + 1);
            socket.write((before ? before(command) : QByteArray()) + tag + " OK tamam\r\n");
        };
    }

    // May be replaced between commands; the next line received goes to the new script.
    Script script;
    QList<QByteArray> lines;

private:
    QSslServer m_server;
    QPointer<QSslSocket> m_socket;
    QByteArray m_pending;
};

QByteArray tagOf(const QByteArray& line)
{
    return line.left(line.indexOf(' '));
}

class ImapClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order matters: the certificate files must exist before the peer loads them, and the
        // client's trust must be set before it connects. Checking the key here makes a failed load
        // show up as such instead of as a failed handshake in each test.
        ASSERT_TRUE(m_certificates.isValid());
        const QString failure = TestCertificates::make(m_certificates.path());
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_FALSE(TestCertificates::serving(m_certificates.path()).privateKey().isNull());
        ImapClient::setSslConfiguration(TestCertificates::trusting(m_certificates.path()));
        peer = std::make_unique<ScriptedImapPeer>(m_certificates.path());
        client = std::make_unique<ImapClient>(QStringLiteral("127.0.0.1"), peer->port());
    }
    void TearDown() override
    {
        client->close();
        // These two settings are static and would otherwise carry over into the next test in the
        // same process.
        ImapClient::setSslConfiguration(std::nullopt);
        ImapClient::setWaitLimitForTesting(std::nullopt);
    }

    // Runs the task; the failure's message, or empty when it succeeded. The failure is caught
    // inside a coroutine, as waitFor would not come back from one.
    template <typename T>
    static QCoro::Task<QString> messageOf(QCoro::Task<T> task)
    {
        // An exception of another type is not turned into a message and leaves the coroutine as it
        // is.
        try {
            co_await std::move(task);
        } catch (const ImapException& error) {
            co_return error.message();
        }
        co_return QString();
    }
    template <typename T>
    static QString failureOf(QCoro::Task<T> task)
    {
        // The task is moved along because a QCoro task cannot be copied. Its value is dropped, so
        // a test that needs the result stores it from inside its own coroutine.
        return QCoro::waitFor(messageOf(std::move(task)));
    }

    // Leaves the plain OK script in place and the tag counter at T001. Tests set their own script
    // after this call, or the login itself would get the answer meant for the command under test.
    void connectAndLogIn()
    {
        peer->script = ScriptedImapPeer::okAfter();
        QCoro::waitFor(client->connectToServer());
        QCoro::waitFor(client->login(QStringLiteral("u"), QStringLiteral("p")));
    }

    // Members are destroyed in reverse order, so the client goes before the peer and the
    // certificate folder is removed last.
    QTemporaryDir m_certificates;
    std::unique_ptr<ScriptedImapPeer> peer;
    std::unique_ptr<ImapClient> client;
};

TEST_F(ImapClientTest, SendsTheCommandsWithTagsAndQuotedLogin)
{
    peer->script = ScriptedImapPeer::okAfter([](const QByteArray& command) -> QByteArray {
        if (command.startsWith("SELECT")) {
            return "* 3 EXISTS\r\n* OK [UIDVALIDITY 4711] UIDs valid\r\n";
        }
        if (command.startsWith("UID SEARCH")) {
            // The UIDs are spread over several lines, out of order, with 5 given twice, a trailing
            // blank and one line without numbers. The client must merge them into 5, 7, 9.
            return "* SEARCH 7 5\r\n* SEARCH 5 9 \r\n* SEARCH\r\n";
        }
        return {};
    });
    QCoro::waitFor(client->connectToServer());
    QCoro::waitFor(
        client->login(QStringLiteral("ali\"veli\\"), QStringLiteral("şifre \"1\" \\ son")));
    const ImapSelectResult selected = QCoro::waitFor(client->selectInbox());
    const QList<qint64> uids = QCoro::waitFor(client->searchUidsAfter(0));
    // The script ignores the requested range and sends 5 again. The client asks for 7:* and must
    // still drop 5 itself, leaving 7 and 9.
    const QList<qint64> later = QCoro::waitFor(client->searchUidsAfter(6));
    QCoro::waitFor(client->logout());

    EXPECT_EQ(selected.uidValidity, 4711);
    EXPECT_EQ(uids, (QList<qint64>{5, 7, 9}));
    EXPECT_EQ(later, (QList<qint64>{7, 9}));
    ASSERT_EQ(peer->lines.size(), 5);
    // Inside the quotes a double quote and a backslash each get a backslash in front, and the
    // Turkish letters travel as UTF-8 bytes.
    EXPECT_EQ(
        peer->lines[0],
        QStringLiteral("T001 LOGIN \"ali\\\"veli\\\\\" \"şifre \\\"1\\\" \\\\ son\"").toUtf8());
    EXPECT_EQ(peer->lines[1], "T002 SELECT INBOX");
    EXPECT_EQ(peer->lines[2], "T003 UID SEARCH UID 1:*");
    EXPECT_EQ(peer->lines[3], "T004 UID SEARCH UID 7:*");
    EXPECT_EQ(peer->lines[4], "T005 LOGOUT");
}

TEST_F(ImapClientTest, TheServersHighestOldUidIsNotNew)
{
    connectAndLogIn();
    // A range such as 13:* means everything between 13 and the highest UID in either order. With
    // 12 as the highest, a server rightly answers 12, so the client has to filter out what it
    // already took.
    peer->script = ScriptedImapPeer::okAfter(
        [](const QByteArray&) -> QByteArray { return "* SEARCH 12\r\n"; });
    EXPECT_TRUE(QCoro::waitFor(client->searchUidsAfter(12)).isEmpty());
}

TEST_F(ImapClientTest, TheThousandthCommandIsTaggedT1000)
{
    connectAndLogIn();
    // The login took T001, so the loop starts at 2 and its last round sends command 1000. With
    // indexes from 0, T999 is at 998 and T1000 at 999. The number grows to four digits instead of
    // wrapping or being cut.
    for (int i = 2; i <= 1000; ++i) {
        QCoro::waitFor(client->searchUidsAfter(0));
    }
    EXPECT_EQ(tagOf(peer->lines.at(998)), "T999");
    EXPECT_EQ(tagOf(peer->lines.at(999)), "T1000");
}

struct RefusalCase {
    const char* label;
    // Written after the tag and one blank. An answer that itself starts with blanks therefore
    // tests extra space before the status word.
    const char* answer;
    bool atLogin;
    // The expected failure text; empty means that both login and select succeed.
    const char* message;
};

class ImapRefusals : public ImapClientTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ImapRefusals, GiveThePartsTexts)
{
    const RefusalCase& c = GetParam();
    const QByteArray answer = c.answer;
    const bool atLogin = c.atLogin;
    peer->script = [answer, atLogin](QSslSocket& socket, const QByteArray& line) {
        const QByteArray tag = tagOf(line);
        const bool refuse = atLogin ? line.contains("LOGIN") : line.contains("SELECT");
        socket.write(tag + (refuse ? " " + answer : QByteArray(" OK tamam")) + "\r\n");
    };
    QCoro::waitFor(client->connectToServer());
    QString failure = failureOf(client->login(QStringLiteral("u"), QStringLiteral("p")));
    // Select is tried only after a successful login, so a login refusal keeps its own text and is
    // not covered by a later one.
    if (failure.isEmpty()) {
        failure = failureOf(client->selectInbox());
    }
    EXPECT_EQ(failure, QString::fromUtf8(c.message));
}

// NO and BAD to a login both become the text about wrong credentials, while a refused SELECT
// quotes the whole tagged line. The status word is accepted in lower case and after additional
// blanks.
INSTANTIATE_TEST_SUITE_P(
    Answers, ImapRefusals,
    ::testing::Values(RefusalCase{"NoToLogin", "NO [AUTHENTICATIONFAILED] hatali", true,
                                  "Kullanıcı adı veya şifre hatalı"},
                      RefusalCase{"BadToLogin", "BAD sozdizimi", true,
                                  "Kullanıcı adı veya şifre hatalı"},
                      RefusalCase{"BadToSelect", "BAD no such mailbox", false,
                                  "IMAP hatası: T002 BAD no such mailbox"},
                      RefusalCase{"LowerCaseOkIsSuccess", "ok secildi", false, ""},
                      RefusalCase{"OkAfterBlanksIsSuccess", "  OK secildi", false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ImapClientTest, ALiteralArrivingInChunksIsReadWhole)
{
    connectAndLogIn();
    QByteArray message;
    // Each line ends in {99}, which looks like the announcement of a literal. The body must be
    // taken by its byte count alone; reading it line by line would make the client wait for 99
    // bytes that never belong to a literal.
    for (int i = 0; i < 3000; ++i) {
        message += "Satir " + QByteArray::number(i) + " {99}\r\n";
    }
    peer->script = [message](QSslSocket& socket, const QByteArray& line) {
        const QByteArray tag = tagOf(line);
        const qsizetype third = message.size() / 3;
        // Announces the full size but sends a first third. The rest follows from timers, so the
        // client has to keep waiting in the middle of the literal.
        socket.write("* 1 FETCH (UID 5 BODY[] {" + QByteArray::number(message.size()) + "}\r\n" +
                     message.left(third));
        // The socket may be gone by the time a timer fires; the QPointer is then null and the
        // piece is not written.
        QPointer<QSslSocket> target(&socket);
        QTimer::singleShot(30, [target, message, third] {
            if (target) {
                target->write(message.mid(third, third));
            }
        });
        QTimer::singleShot(60, [target, message, third, tag] {
            if (target) {
                // Takes everything from 2 * third on, so the bytes lost in the division are
                // included: a size of 100 would go out as 33, 33 and 34. The closing bracket and
                // the tagged line come after the literal.
                target->write(message.mid(2 * third) + ")\r\n" + tag + " OK bitti\r\n");
            }
        });
    };
    const std::optional<QByteArray> fetched = QCoro::waitFor(client->fetchRawMessage(5));
    ASSERT_TRUE(fetched);
    EXPECT_EQ(*fetched, message);
    // BODY.PEEK fetches the message without setting its \Seen flag on the server.
    EXPECT_EQ(peer->lines.last(), QByteArray("T002 UID FETCH 5 (BODY.PEEK[])"));
}

TEST_F(ImapClientTest, LettersBetweenBracesAreNoLiteralAndNoBodyIsNone)
{
    connectAndLogIn();
    peer->script = ScriptedImapPeer::okAfter([](const QByteArray&) -> QByteArray {
        // {abc} holds no number, so it announces no literal. Taking it for one would make the
        // client wait for bytes or swallow the tagged line.
        return "* 1 FETCH (UID 5 FLAGS (\\Seen) {abc}\r\n";
    });
    EXPECT_EQ(QCoro::waitFor(client->fetchRawMessage(5)), std::nullopt);
}

// Several messages in one command, each handed over under the UID its answer names, wherever in
// the answer the UID stands.
struct BatchCase {
    const char* name;
    QByteArray answer;
    // Comes after the tag on the final line. A refusal here gives the failure text, while the
    // bodies already received still count as handed over.
    const char* status;
    QList<std::pair<qint64, QByteArray>> handed;
    const char* failure;
};

TEST_F(ImapClientTest, ABatchHandsEachBodyOverUnderItsUid)
{
    // The number in braces is the exact byte length, so bir and iki are three bytes and the text
    // after them belongs to the line again. That is where a UID may follow the body. A {0} literal
    // is an empty body and is handed over as such, unlike a body without a UID.
    const QList<BatchCase> cases{
        {"the uid before each body",
         "* 1 FETCH (UID 3 BODY[] {3}\r\nbir)\r\n* 2 FETCH (UID 4 BODY[] {3}\r\niki)\r\n",
         "OK bitti",
         {{3, "bir"}, {4, "iki"}},
         ""},
        {"the uid after the body",
         "* 1 FETCH (BODY[] {3}\r\nbir UID 3)\r\n* 2 FETCH (FLAGS () BODY[] {3}\r\niki UID 9)\r\n",
         "OK bitti",
         {{3, "bir"}, {9, "iki"}},
         ""},
        {"a body without a uid and a flag update are passed over",
         "* 1 FETCH (BODY[] {3}\r\nbir)\r\n* 7 FETCH (FLAGS (\\Seen))\r\n"
         "* 2 FETCH (UID 4 BODY[] {0}\r\n)\r\n",
         "OK bitti",
         {{4, ""}},
         ""},
        {"what came before a refusal",
         "* 1 FETCH (UID 3 BODY[] {3}\r\nbir)\r\n",
         "NO bazi iletiler okunamadi",
         {{3, "bir"}},
         "IMAP hatası: T002 NO bazi iletiler okunamadi"},
    };
    connectAndLogIn();
    for (const BatchCase& c : cases) {
        const QByteArray answer = c.answer;
        const QByteArray status = c.status;
        peer->script = [answer, status](QSslSocket& socket, const QByteArray& line) {
            socket.write(answer + tagOf(line) + ' ' + status + "\r\n");
        };
        QList<std::pair<qint64, QByteArray>> handed;
        const QString failure =
            failureOf(client->fetchRawMessages({3, 4, 5, 9}, [&handed](qint64 uid, QByteArray raw) {
                handed.append({uid, raw});
            }));
        EXPECT_EQ(handed, c.handed) << c.name;
        EXPECT_EQ(failure, QString::fromUtf8(c.failure)) << c.name;
        // Drops the five characters of "T002 ". The request for 3, 4, 5 and 9 is written with its
        // run joined, as 3:5,9, although the answers do not cover each UID asked for.
        EXPECT_EQ(peer->lines.last().mid(5), QByteArray("UID FETCH 3:5,9 (BODY.PEEK[])")) << c.name;
        // A new client starts its tags again, which keeps the command at T002 as the expected
        // refusal text says. Logging in again also replaces the case's script, which would
        // otherwise answer the LOGIN.
        client->close();
        client = std::make_unique<ImapClient>(QStringLiteral("127.0.0.1"), peer->port());
        connectAndLogIn();
    }
}

TEST_F(ImapClientTest, SizesComeForTheGivenUidsInOneCommand)
{
    connectAndLogIn();
    peer->script = ScriptedImapPeer::okAfter([](const QByteArray&) -> QByteArray {
        // The size is read whether it stands before or after the UID. UID 8 gets no answer and the
        // flag line carries no size, so neither leaves an entry in the hash.
        return "* 1 FETCH (UID 3 RFC822.SIZE 120)\r\n* 2 FETCH (RFC822.SIZE 7 UID 4)\r\n"
               "* 3 FETCH (FLAGS (\\Seen))\r\n";
    });
    const QHash<qint64, qint64> sizes = QCoro::waitFor(client->messageSizes({3, 4, 8}));
    EXPECT_EQ(sizes, (QHash<qint64, qint64>{{3, 120}, {4, 7}}));
    EXPECT_EQ(peer->lines.last(), QByteArray("T002 UID FETCH 3:4,8 (RFC822.SIZE)"));
}

struct AsideCase {
    const char* name;
    bool sizes;  // the sizes of 3, 4 and 8, else the search above 2
    // What the server writes, piece after piece; "@" is the command's tag.
    QList<QByteArray> pieces;
    QList<qint64> uids;
    QHash<qint64, qint64> sizeOf;
    const char* failure;
};

TEST_F(ImapClientTest, SearchAndSizeAnswersAreReadOffTheWindowsThread)
{
    // The cuts fall where a reader of partial data could go wrong: inside the tag, between CR and
    // LF, and inside a number. In the sizes case, 1 and 20 must become 120 and not 1. The search
    // above 2 turns 9 3 1 3 into 3 and 9. A refused search gives no UIDs even though a SEARCH line
    // came first.
    const QList<AsideCase> cases{
        {"a search in one piece", false, {"* SEARCH 9 3 1 3\r\n@ OK bitti\r\n"}, {3, 9}, {}, ""},
        {"a search whose tagged line is cut in the tag",
         false,
         {"* SEARCH 5 4\r\n* SEARCH 7\r\nT0", "02 OK bitti\r\n"},
         {4, 5, 7},
         {},
         ""},
        {"a line naming the tag inside is not the end",
         false,
         {"* SEARCH 6\r\n* OK @ sonra\r", "\n* SEARCH 8\r\n@ OK bitti\r\n"},
         {6, 8},
         {},
         ""},
        {"sizes cut inside a number",
         true,
         {"* 1 FETCH (UID 3 RFC822.SIZE 1", "20)\r\n* 2 FETCH (RFC822.SIZE 7 UID 8)\r\n@ OK\r\n"},
         {},
         {{3, 120}, {8, 7}},
         ""},
        {"refused sizes", true, {"@ NO kapali\r\n"}, {}, {}, "IMAP hatası: T002 NO kapali"},
        {"a refused search after its lines",
         false,
         {"* SEARCH 4\r\n@ BAD ", "anlasilmadi\r\n"},
         {},
         {},
         "IMAP hatası: T002 BAD anlasilmadi"},
    };
    // The hook runs on the reading thread while the test checks the list on its own, so both take
    // this lock.
    std::mutex guard;
    QList<QThread*> readers;
    ImapClient::watchReadsAsideForTesting([&] {
        const std::lock_guard<std::mutex> lock(guard);
        readers.append(QThread::currentThread());
    });
    for (const AsideCase& c : cases) {
        client = std::make_unique<ImapClient>(QStringLiteral("127.0.0.1"), peer->port());
        connectAndLogIn();
        // Cleared after the login, so that what is counted below belongs to the command under
        // test.
        readers.clear();
        peer->script = [pieces = c.pieces](QSslSocket& socket, const QByteArray& line) {
            const QByteArray tag = tagOf(line);
            QPointer<QSslSocket> target(&socket);
            // Each piece in a turn of its own, so that the client sees them arrive apart.
            for (qsizetype i = 0; i < pieces.size(); ++i) {
                // The first piece is sent after 0 ms and the second after 20 ms, in separate turns
                // of the event loop.
                QTimer::singleShot(int(20 * i), [target, piece = pieces.at(i), tag] {
                    if (target) {
                        // replace changes its array in place, so it works on a copy. The piece
                        // that ends in a bare T0 has no placeholder and relies on the command
                        // being T002.
                        target->write(QByteArray(piece).replace('@', tag));
                        target->flush();
                    }
                });
            }
        };
        QList<qint64> uids;
        QHash<qint64, qint64> sizes;
        QString failure;
        if (c.sizes) {
            // The lambda is a temporary that lives to the end of this statement. failureOf returns
            // after the coroutine has finished, so the captured references stay valid throughout.
            failure = failureOf([&]() -> QCoro::Task<> {
                const QList<qint64> asked{3, 4, 8};
                sizes = co_await client->messageSizes(asked);
            }());
        } else {
            failure =
                failureOf([&]() -> QCoro::Task<> { uids = co_await client->searchUidsAfter(2); }());
        }
        EXPECT_EQ(failure, QString::fromUtf8(c.failure)) << c.name;
        EXPECT_EQ(uids, c.uids) << c.name;
        EXPECT_EQ(sizes, c.sizeOf) << c.name;
        const std::lock_guard<std::mutex> lock(guard);
        // A successful answer is read aside exactly once and on another thread. A refused one is
        // never passed to that reader.
        if (failure.isEmpty()) {
            EXPECT_EQ(readers.size(), 1) << c.name;
            EXPECT_FALSE(readers.contains(QThread::currentThread())) << c.name;
        } else {
            EXPECT_TRUE(readers.isEmpty()) << c.name;
        }
        client->close();
    }
    // The hook refers to guard and readers, which end with this function, so it must be taken out
    // first.
    ImapClient::watchReadsAsideForTesting({});
}

TEST_F(ImapClientTest, AStallLongerThanTheWaitLimitFailsAndBreaksTheLink)
{
    ImapClient::setWaitLimitForTesting(300);
    client = std::make_unique<ImapClient>(QStringLiteral("127.0.0.1"), peer->port());
    connectAndLogIn();
    peer->script = [](QSslSocket& socket, const QByteArray&) {
        // Promises 100 bytes, sends the 11 of "yarim kalan" and then stays silent with the
        // connection open, so that nothing but the wait limit can end the fetch.
        socket.write("* 1 FETCH (UID 5 BODY[] {100}\r\nyarim kalan");
    };
    EXPECT_EQ(failureOf(client->fetchRawMessage(5)),
              QStringLiteral("Sunucudan yanıt gelmedi (zaman aşımı)"));
    EXPECT_TRUE(client->isBroken());
    // On a broken link logout must return without writing, so the number of lines the peer saw
    // stays the same.
    const qsizetype sent = peer->lines.size();
    QCoro::waitFor(client->logout());
    EXPECT_EQ(peer->lines.size(), sent);
}

TEST_F(ImapClientTest, AConnectionClosedMidAnswerFails)
{
    connectAndLogIn();
    peer->script = [](QSslSocket& socket, const QByteArray&) {
        socket.write("* 1 FETCH (UID 5 BODY[] {100}\r\nyarim");
        // Qt sends what is still buffered before it closes, so the client gets 5 of the 100 bytes
        // and then the end of the connection. That has a failure text different from a timeout.
        socket.disconnectFromHost();
    };
    EXPECT_EQ(failureOf(client->fetchRawMessage(5)),
              QStringLiteral("Bağlantı beklenmedik şekilde kapandı"));
}

TEST_F(ImapClientTest, AnUntrustedCertificateIsATlsFailure)
{
    // Takes back the trust in the test's own certificates that SetUp installed, so the same server
    // is now refused during the handshake.
    ImapClient::setSslConfiguration(std::nullopt);
    ImapClient untrusting(QStringLiteral("127.0.0.1"), peer->port());
    EXPECT_TRUE(failureOf(untrusting.connectToServer())
                    .startsWith(QStringLiteral("Güvenli bağlantı (TLS) kurulamadı")));
    untrusting.close();
}

TEST_F(ImapClientTest, NobodyListeningIsAConnectionFailure)
{
    // The port is read while the peer still exists; destroying the peer then stops the listening
    // on it.
    const int port = peer->port();
    peer.reset();
    ImapClient nowhere(QStringLiteral("127.0.0.1"), port);
    EXPECT_EQ(failureOf(nowhere.connectToServer()),
              QStringLiteral("Sunucuya bağlanılamadı — adres/port doğru mu?"));
    nowhere.close();
}

TEST_F(ImapClientTest, ALineBreakInTheLoginIsRefusedBeforeSending)
{
    peer->script = ScriptedImapPeer::okAfter();
    QCoro::waitFor(client->connectToServer());
    // A line break would end the LOGIN command early, and the first password would make the server
    // see DELETE INBOX as a command of its own. CR, LF and NUL cannot stand in a quoted string, so
    // the client refuses them.
    for (const QString& password :
         QStringList{QStringLiteral("p\r\nT002 DELETE INBOX"), QStringLiteral("p\nx"),
                     QStringLiteral("p") + QChar(0)}) {
        EXPECT_EQ(failureOf(client->login(QStringLiteral("u"), password)),
                  QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    }
    EXPECT_EQ(failureOf(client->login(QStringLiteral("u\r"), QStringLiteral("p"))),
              QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    // The refusal happens before anything is written: the peer has not seen even a part of a
    // LOGIN.
    EXPECT_TRUE(peer->lines.isEmpty());
}

TEST(ImapClientWords, TagsQuotingAndAnswers)
{
    EXPECT_EQ(ImapClient::tagFor(1), "T001");
    EXPECT_EQ(ImapClient::tagFor(999), "T999");
    EXPECT_EQ(ImapClient::tagFor(1000), "T1000");
    // The input is a, backslash, quote, b. Each of the two special characters gets its own
    // backslash, and the result is wrapped in quotes.
    EXPECT_EQ(ImapClient::quote(QStringLiteral("a\\\"b")), QByteArray("\"a\\\\\\\"b\""));
    EXPECT_EQ(ImapClient::parseUidValidity({QStringLiteral("* ok [uidvalidity 12] x")}), 12);
    EXPECT_EQ(ImapClient::parseUidValidity({QStringLiteral("* OK [UIDNEXT 4]")}), std::nullopt);
    // The word x is skipped and the second 3 is dropped. The 9 is missing because the lower-case
    // search line is not taken, whereas the UIDVALIDITY code above is found in lower case too.
    EXPECT_EQ(ImapClient::parseSearch(
                  {QStringLiteral("* SEARCH 3 x 2 3"), QStringLiteral("* search 9")}, 0),
              (QList<qint64>{2, 3}));
}

// The UIDs of a search answer: ascending, each once, only those above the last one taken.
struct SearchCase {
    const char* name;
    QStringList lines;
    // An exclusive bound: a UID equal to it was already taken and is left out.
    qint64 lastUid;
    QList<qint64> uids;
};

// For a count of 3 this gives the single line "* SEARCH 3 3 2 2 1 1", so both sorting and dropping
// repeats are needed.
QStringList descendingTwice(int count)
{
    QStringList pieces;
    for (int uid = count; uid >= 1; --uid) {
        pieces.append(QString::number(uid));
        pieces.append(QString::number(uid));
    }
    return {QStringLiteral("* SEARCH ") + pieces.join(u' ')};
}

// Both ends are included; a from above to gives an empty list.
QList<qint64> upTo(qint64 from, qint64 to)
{
    QList<qint64> uids;
    for (qint64 uid = from; uid <= to; ++uid) {
        uids.append(uid);
    }
    return uids;
}

TEST(ImapClientWords, SearchAnswersGiveEachNewUidOnceInAscendingOrder)
{
    // With 10 as the last taken, 3 10 11 10 2 leaves just 11. In the case with wide blanks, x and
    // -1 are no UIDs, and the blanks and the tab separate like a single blank. The long line holds
    // 120000 numbers and must shrink to 60000, or to the ten from 59991 on.
    const QList<SearchCase> cases{
        {"no answer line", {QStringLiteral("T003 OK done")}, 0, {}},
        {"an empty answer", {QStringLiteral("* SEARCH")}, 0, {}},
        {"ascending already", {QStringLiteral("* SEARCH 1 2 5")}, 0, {1, 2, 5}},
        {"descending with repeats", {QStringLiteral("* SEARCH 9 7 9 7 7 1")}, 0, {1, 7, 9}},
        {"a repeat on the next line",
         {QStringLiteral("* SEARCH 4 8"), QStringLiteral("* SEARCH 8 6 4")},
         0,
         {4, 6, 8}},
        {"the last taken and older left out", {QStringLiteral("* SEARCH 3 10 11 10 2")}, 10, {11}},
        {"nothing newer than the last taken", {QStringLiteral("* SEARCH 5 4 5")}, 5, {}},
        {"words and wide blanks between",
         {QStringLiteral("* SEARCH  12\t x 12 -1 13 ")},
         0,
         {12, 13}},
        {"a first import of sixty thousand, each twice", descendingTwice(60000), 0, upTo(1, 60000)},
        {"the same above a position", descendingTwice(60000), 59990, upTo(59991, 60000)},
    };
    for (const SearchCase& testCase : cases) {
        EXPECT_EQ(ImapClient::parseSearch(testCase.lines, testCase.lastUid), testCase.uids)
            << testCase.name;
    }
}

TEST(ImapClientWords, UidSetsAndFetchUids)
{
    // Neighbouring numbers join into a range and a lone one stands by itself: 1, 2, 4, 6, 7, 8, 10
    // becomes 1:2,4,6:8,10. The joining lets sixty thousand UIDs fit in a few characters. An empty
    // list gives an empty set.
    const struct {
        QList<qint64> uids;
        QByteArray set;
    } sets[] = {
        {{}, ""},
        {{7}, "7"},
        {{1, 2, 3}, "1:3"},
        {{1, 2, 4, 6, 7, 8, 10}, "1:2,4,6:8,10"},
        {upTo(1, 60000), "1:60000"},
    };
    for (const auto& c : sets) {
        EXPECT_EQ(ImapClient::uidSet(c.uids), c.set) << c.set.constData();
    }
    // UID must be a word of its own followed by a number, in either case. " UID 9)" is the rest of
    // a line after a body, XUID is a different word, and in the tagged line UID is followed by
    // FETCH.
    const struct {
        const char* line;
        std::optional<qint64> uid;
    } lines[] = {
        {"* 1 FETCH (UID 42 BODY[] {3}", 42},
        {"* 1 FETCH (FLAGS () uid 7 BODY[] {3}", 7},
        {" UID 9)", 9},
        {"* 1 FETCH (BODY[] {3}", std::nullopt},
        {"T004 OK UID FETCH completed", std::nullopt},
        {"* 1 FETCH (XUID 5)", std::nullopt},
    };
    for (const auto& c : lines) {
        EXPECT_EQ(ImapClient::parseFetchUid(QString::fromLatin1(c.line)), c.uid) << c.line;
    }
}

}  // namespace
