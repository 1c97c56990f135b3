// The server's HTTP layer under what well-behaved clients never send: malformed and oversized
// heads, bodies framed two ways, chunks past the limit, more connections and bytes than it
// grants, and clients that idle or trickle. Real sockets on 127.0.0.1.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

#include "db/database_helper.h"
#include "server/http_limits.h"
#include "server/http_listener.h"
#include "server/orvo_server.h"
#include "server/raw_connection.h"
#include "server/server_fixture.h"

namespace {

struct MalformedCase {
    const char* name;
    QByteArray bytes;
    int status;
    const char* error;
};

QByteArray chunked(const QByteArray& body)
{
    return QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n0\r\n\r\n";
}

}  // namespace

class HttpTransportTest : public ServerFixture {
protected:
    void TearDown() override
    {
        OrvoServer::instance().setLimits(HttpLimits());
        ServerFixture::TearDown();
    }
    // Starts the server again on its port with other limits.
    void restartWith(const HttpLimits& limits)
    {
        OrvoServer::instance().stop();
        OrvoServer::instance().setLimits(limits);
        OrvoServer::instance().start(port());
        m_token.clear();
    }
    // The owner's session on the running server, as an Authorization line.
    QByteArray bearer()
    {
        if (m_token.isEmpty()) {
            if (!m_ownerMade) {
                addUser(QStringLiteral("patron"), QStringLiteral("1234"), QStringLiteral("patron"));
                m_ownerMade = true;
            }
            m_token = client().login(QStringLiteral("patron"), QStringLiteral("1234"));
        }
        return "Authorization: Bearer " + m_token.toUtf8() + "\r\n";
    }
    qsizetype taskCount() { return DatabaseHelper::instance().tasks().getTasks().size(); }

    QString m_token;
    bool m_ownerMade = false;
};

class MalformedRequestTest : public HttpTransportTest,
                             public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedRequestTest, IsAnsweredWithItsReasonAndTheConnectionCloses)
{
    const MalformedCase& c = GetParam();
    RawConnection connection(port());
    ASSERT_TRUE(connection.connected());
    connection.write(c.bytes);
    const std::optional<RawReply> reply = connection.readReply();
    ASSERT_TRUE(reply.has_value()) << "no answer";
    EXPECT_EQ(reply->status, c.status);
    EXPECT_EQ(reply->error(), QString::fromUtf8(c.error));
    EXPECT_TRUE(reply->head.contains("Connection: close"));
    EXPECT_TRUE(connection.closedWithin(5000));
    EXPECT_EQ(client().get(QStringLiteral("/health")).status, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, MalformedRequestTest,
    ::testing::Values(
        MalformedCase{"GarbageLine", "HELLO\r\n\r\n", 400, "Geçersiz istek satırı"},
        // A TLS greeting never ends a head: it is refused at its first byte.
        MalformedCase{"TlsGreeting", QByteArray::fromHex("16030100a5010000a10303"), 400,
                      "Geçersiz istek satırı"},
        MalformedCase{"NoVersion", "GET /health\r\n\r\n", 400, "Geçersiz istek satırı"},
        MalformedCase{"OtherVersion", "GET /health HTTP/3.0\r\n\r\n", 400,
                      "Desteklenmeyen HTTP sürümü"},
        MalformedCase{"BlankBeforeColon", "GET /health HTTP/1.1\r\nHost : x\r\n\r\n", 400,
                      "Geçersiz başlık satırı"},
        MalformedCase{"HeadOver64KiB",
                      "GET /health HTTP/1.1\r\nX-Dolgu: " + QByteArray(70 * 1024, 'x') + "\r\n\r\n",
                      431, "İstek başlığı çok büyük"},
        MalformedCase{"HeadThatNeverEnds",
                      "GET / HTTP/1.1\r\nX-Dolgu: " + QByteArray(128 * 1024, 'x'), 431,
                      "İstek başlığı çok büyük"},
        MalformedCase{"TwoLengths",
                      "POST /tasks HTTP/1.1\r\nContent-Length: 2\r\nContent-Length: 26\r\n\r\n"
                      "{}",
                      400, "Çelişen Content-Length başlıkları"},
        MalformedCase{"LengthAndChunks",
                      "POST /tasks HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: "
                      "chunked\r\n\r\n" +
                          chunked(QByteArray(300 * 1024, 'x')),
                      400, "İstek gövdesi hem uzunlukla hem parçalarla bildirilmiş"},
        MalformedCase{"OtherCoding", "POST /tasks HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", 400,
                      "Desteklenmeyen aktarım kodlaması"},
        MalformedCase{"BadChunkSize",
                      "POST /tasks HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400,
                      "Geçersiz parçalı gövde"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTransportTest, TwoDifferentLengthsCreateNothingInEitherOrder)
{
    const QByteArray task = R"({"title":"Kaçak","due":1})";
    const QByteArray lengths[][2] = {{"2", QByteArray::number(task.size())},
                                     {QByteArray::number(task.size()), "2"}};
    for (const auto& pair : lengths) {
        RawConnection connection(port());
        connection.write("POST /tasks HTTP/1.1\r\n" + bearer() + "Content-Length: " + pair[0] +
                         "\r\nContent-Length: " + pair[1] + "\r\n\r\n" + task);
        const std::optional<RawReply> reply = connection.readReply();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, 400) << pair[0].constData() << ", " << pair[1].constData();
        EXPECT_TRUE(connection.closedWithin(5000));
    }
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(HttpTransportTest, ABodyInChunksIsReadAndCountedAgainstTheLimit)
{
    const QByteArray task = R"({"title":"Parça parça","due":1})";
    RawConnection connection(port());
    connection.write("POST /tasks HTTP/1.1\r\n" + bearer() + "Transfer-Encoding: chunked\r\n\r\n" +
                     QByteArray::number(10, 16) + ";x=y\r\n" + task.left(10) + "\r\n" +
                     QByteArray::number(task.size() - 10, 16) + "\r\n" + task.mid(10) +
                     "\r\n0\r\nX-Son: 1\r\n\r\n");
    const std::optional<RawReply> stored = connection.readReply();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->status, 200) << stored->body.constData();
    ASSERT_EQ(taskCount(), 1);
    EXPECT_EQ(DatabaseHelper::instance().tasks().getTasks().first().title,
              QStringLiteral("Parça parça"));

    // Chunks that add up past the limit are refused however small each is.
    HttpLimits limits;
    limits.maxBodyBytes = 64 * 1024;
    restartWith(limits);
    RawConnection large(port());
    QByteArray request =
        "POST /tasks HTTP/1.1\r\n" + bearer() + "Transfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 80; ++i) {
        request += "400\r\n" + QByteArray(1024, 'a') + "\r\n";
    }
    large.write(request);
    const std::optional<RawReply> refused = large.readReply();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(refused->error(), QStringLiteral("İstek gövdesi çok büyük"));
    EXPECT_TRUE(large.closedWithin(5000));
    EXPECT_EQ(OrvoServer::instance().bufferedBytes(), 0);
    EXPECT_EQ(taskCount(), 1);
}

TEST_F(HttpTransportTest, RequestsInARowAreAnsweredInOrderAndTheOldVersionCloses)
{
    RawConnection connection(port());
    connection.write(
        "GET /health HTTP/1.1\r\n\r\nHEAD /health HTTP/1.1\r\n\r\n"
        "\r\nGET / HTTP/1.1\r\n\r\n");
    const std::optional<RawReply> health = connection.readReply();
    ASSERT_TRUE(health.has_value());
    EXPECT_EQ(health->body, QByteArray(R"({"ok":true})"));
    // HEAD is served by no route; its answer carries no body, so the next one still parses.
    const std::optional<RawReply> head = connection.readReply(10000, true);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(head->status, 401);
    const std::optional<RawReply> root = connection.readReply();
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->body, QByteArray(R"({"ok":true,"app":"Orvanta"})"));
    EXPECT_FALSE(connection.closedWithin(100));

    RawConnection old(port());
    old.write("GET /health HTTP/1.0\r\n\r\n");
    const std::optional<RawReply> once = old.readReply();
    ASSERT_TRUE(once.has_value());
    EXPECT_EQ(once->status, 200);
    EXPECT_TRUE(old.closedWithin(5000));

    // A client that waits to be asked for its body is asked.
    const QByteArray task = R"({"title":"Sorarak","due":1})";
    RawConnection asking(port());
    asking.write("POST /tasks HTTP/1.1\r\n" + bearer() +
                 "Expect: 100-continue\r\nContent-Length: " + QByteArray::number(task.size()) +
                 "\r\n\r\n");
    const std::optional<RawReply> go = asking.readReply();
    ASSERT_TRUE(go.has_value());
    EXPECT_EQ(go->status, 100);
    asking.write(task);
    const std::optional<RawReply> stored = asking.readReply();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->status, 200);
}

TEST_F(HttpTransportTest, ConnectionsBeyondTheLimitAreAnswered503UntilOneCloses)
{
    HttpLimits limits;
    limits.maxConnections = 4;
    restartWith(limits);
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < limits.maxConnections; ++i) {
        held.push_back(std::make_unique<RawConnection>(port()));
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return OrvoServer::instance().connectionCount() == 4; }));

    RawConnection extra(port());
    const std::optional<RawReply> busy = extra.readReply();
    ASSERT_TRUE(busy.has_value());
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(busy->error(), HttpListener::kBusy);
    EXPECT_TRUE(extra.closedWithin(5000));

    held.front()->socket().abort();
    ASSERT_TRUE(QTest::qWaitFor([] { return OrvoServer::instance().connectionCount() == 3; }));
    RawConnection next(port());
    next.write("GET /health HTTP/1.1\r\n\r\n");
    const std::optional<RawReply> served = next.readReply();
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->status, 200);
}

TEST_F(HttpTransportTest, ALargeBodyWithoutASessionIsRefusedUnread)
{
    const QByteArray large(10 * 1024 * 1024, 'x');
    struct Case {
        const char* name;
        QByteArray head;
    };
    const Case cases[] = {
        {"no token", "POST /tasks HTTP/1.1\r\n"},
        {"unknown token", "POST /tasks HTTP/1.1\r\nAuthorization: Bearer yok\r\n"},
        {"a login", "POST /login HTTP/1.1\r\n"},
    };
    for (const Case& c : cases) {
        RawConnection connection(port());
        connection.write(c.head + "Content-Length: " + QByteArray::number(large.size()) +
                         "\r\n\r\n");
        connection.write(large);
        const std::optional<RawReply> reply = connection.readReply();
        ASSERT_TRUE(reply.has_value()) << c.name;
        EXPECT_EQ(reply->status, 401) << c.name;
        EXPECT_EQ(reply->error(), QStringLiteral("Giriş gerekli")) << c.name;
        EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
        EXPECT_EQ(OrvoServer::instance().bufferedBytes(), 0) << c.name;
    }
    // The same body with a session is read (and refused by the route as no task).
    RawConnection owner(port());
    owner.write("POST /tasks HTTP/1.1\r\n" + bearer() +
                "Content-Length: " + QByteArray::number(large.size()) + "\r\n\r\n" + large);
    const std::optional<RawReply> read = owner.readReply(30000);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->status, 500);
    EXPECT_EQ(taskCount(), 0);
}

TEST_F(HttpTransportTest, UnfinishedBodiesOfManyClientsHoldABoundedAmountOfMemory)
{
    // Twelve clients each declare a body just under the limit and send 30 MiB of it, then
    // stop. The server takes as many as its budget holds and answers the others 503 at once.
    const qint64 declared = OrvoServer::kMaxBodyBytes - 1024;
    const qint64 sent = 30LL * 1024 * 1024;
    const QByteArray piece(256 * 1024, 'p');
    const qint64 before = residentKilobytes();
    std::vector<std::unique_ptr<RawConnection>> clients;
    std::vector<qint64> written(12, 0);
    for (int i = 0; i < 12; ++i) {
        clients.push_back(std::make_unique<RawConnection>(port()));
        clients.back()->write("POST /tasks HTTP/1.1\r\n" + bearer() +
                              "Content-Length: " + QByteArray::number(declared) + "\r\n\r\n");
    }
    qint64 mostBuffered = 0;
    const QDeadlineTimer deadline(60000);
    for (;;) {
        bool sending = false;
        for (size_t i = 0; i < clients.size(); ++i) {
            QTcpSocket& socket = clients[i]->socket();
            if (socket.state() != QAbstractSocket::ConnectedState || written[i] >= sent) continue;
            sending = true;
            if (socket.bytesToWrite() < 2 * piece.size()) {
                socket.write(piece);
                written[i] += piece.size();
            }
        }
        QTest::qWait(1);
        mostBuffered = std::max(mostBuffered, OrvoServer::instance().bufferedBytes());
        if (!sending || deadline.hasExpired()) break;
    }
    ASSERT_FALSE(deadline.hasExpired());
    const HttpLimits limits;
    EXPECT_LE(mostBuffered, limits.maxBufferedBytes);
    int refused = 0;
    for (auto& client : clients) {
        const std::optional<RawReply> reply = client->readReply(200);
        if (reply && reply->status == 503) {
            ++refused;
            EXPECT_EQ(reply->error(), HttpListener::kBusy);
        }
    }
    EXPECT_EQ(refused, 12 - int(limits.maxBufferedBytes / declared));
    // Without the bound the server held 2 × 12 × 30 MiB; now about 3 × 30 MiB (the bound is
    // the buffered bytes above; the figure is for a look).
    const qint64 grownMb = (residentKilobytes() - before) / 1024;
    std::cout << "[          ] resident memory grew by " << grownMb << " MB\n";

    clients.clear();
    EXPECT_TRUE(QTest::qWaitFor([] { return OrvoServer::instance().bufferedBytes() == 0; }));
    EXPECT_EQ(client().get(QStringLiteral("/health")).status, 200);
}

TEST_F(HttpTransportTest, IdleAndTricklingClientsAreClosedAfterTheirTime)
{
    HttpLimits limits;
    limits.headTimeoutMs = 300;
    limits.bodyWindowMs = 300;
    limits.bodyFloorBytes = 4096;
    restartWith(limits);

    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < 50; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port()));
    }
    RawConnection kept(port());
    kept.write("GET /health HTTP/1.1\r\n\r\n");
    ASSERT_TRUE(kept.readReply().has_value());
    RawConnection slowHead(port());
    RawConnection slowBody(port());
    slowHead.write("GET /health HTTP/1.1\r\n");
    slowBody.write("POST /tasks HTTP/1.1\r\n" + bearer() + "Content-Length: 100000\r\n\r\n");
    // A byte of head and a hundred of body every 50 ms: moving, but far too slowly.
    QTimer trickle;
    QObject::connect(&trickle, &QTimer::timeout, [&] {
        slowHead.write("X");
        slowBody.write(QByteArray(100, 'b'));
    });
    trickle.start(50);

    for (auto& connection : idle) {
        EXPECT_TRUE(connection->closedWithin(5000));
        EXPECT_TRUE(connection->unread().isEmpty());
    }
    EXPECT_TRUE(kept.closedWithin(5000));
    EXPECT_TRUE(kept.unread().isEmpty());
    for (RawConnection* slow : {&slowHead, &slowBody}) {
        const std::optional<RawReply> reply = slow->readReply(5000);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->status, 408);
        EXPECT_EQ(reply->error(), QStringLiteral("İstek zamanında tamamlanmadı"));
        EXPECT_TRUE(slow->closedWithin(5000));
    }
    trickle.stop();
    EXPECT_TRUE(QTest::qWaitFor([] { return OrvoServer::instance().connectionCount() == 0; }));
    EXPECT_EQ(OrvoServer::instance().bufferedBytes(), 0);
    EXPECT_EQ(taskCount(), 0);

    // A client that is prompt is served as before.
    EXPECT_EQ(client().get(QStringLiteral("/health")).status, 200);
}

TEST_F(HttpTransportTest, OnePeerHoldingEveryConnectionLocksOutNoOneWithASession)
{
    // The peer's connections stay for the whole test, however long it takes.
    HttpLimits limits;
    limits.silentTimeoutMs = 600'000;
    limits.trialHeadMs = 600'000;
    restartWith(limits);
    // A session opened without a login, whose connection would hold a slot of this address.
    addUser(QStringLiteral("patron"), QStringLiteral("1234"), QStringLiteral("patron"));
    const AppUser owner =
        *DatabaseHelper::instance().activity().findUserByUsername(QStringLiteral("patron"));
    const QByteArray session =
        "Authorization: Bearer " + OrvoServer::instance().sessions().open(owner).toUtf8() + "\r\n";
    // Its share of the ordinary slots, and every slot kept for sessions.
    const int held = limits.maxConnectionsPerAddress + limits.sessionReserve;

    std::vector<std::unique_ptr<RawConnection>> flood;
    for (int i = 0; i < 300; ++i) {
        flood.push_back(std::make_unique<RawConnection>(port()));
        ASSERT_TRUE(flood.back()->connected()) << i;
        // The server takes each from the system's short queue of waiting connections.
        QCoreApplication::processEvents();
    }
    const auto floodOpen = [&flood] {
        return std::count_if(flood.begin(), flood.end(), [](const auto& connection) {
            return connection->socket().state() == QAbstractSocket::ConnectedState;
        });
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return floodOpen() == held; }, 20000)) << floodOpen();
    EXPECT_EQ(OrvoServer::instance().connectionCount(), held);

    struct Case {
        const char* name;
        QHostAddress from;
        bool withSession;
        int status;
    };
    const QHostAddress other(QStringLiteral("127.0.0.2"));
    const Case cases[] = {
        {"the owner from the peer's address", QHostAddress::LocalHost, true, 200},
        {"no session from the peer's address", QHostAddress::LocalHost, false, 503},
        {"no session from another address", other, false, 200},
        {"the owner from another address", other, true, 200},
        {"the owner again from the peer's address", QHostAddress::LocalHost, true, 200},
    };
    int fromPeer = 0;
    for (const Case& c : cases) {
        RawConnection connection(port(), c.from);
        ASSERT_TRUE(connection.connected()) << c.name;
        // Closed by the server once answered, so that its slot is free for the next.
        connection.write(c.withSession
                             ? "GET /tasks HTTP/1.1\r\nConnection: close\r\n" + session + "\r\n"
                             : QByteArray("GET /health HTTP/1.1\r\nConnection: close\r\n\r\n"));
        const std::optional<RawReply> reply = connection.readReply();
        ASSERT_TRUE(reply.has_value()) << c.name;
        EXPECT_EQ(reply->status, c.status) << c.name;
        if (c.status == 503) {
            EXPECT_EQ(reply->error(), HttpListener::kBusy) << c.name;
        }
        EXPECT_TRUE(connection.closedWithin(5000)) << c.name;
        fromPeer += c.from == QHostAddress::LocalHost;
    }
    // The first newcomer from the peer's address found every slot taken and took the one of the
    // peer's oldest connection that had sent nothing; that slot was free again for the others
    // once the newcomer was answered and closed, as is the slot of one that is refused. The
    // peer's other connections were held all along.
    ASSERT_GE(fromPeer, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return floodOpen() == held - 1; })) << floodOpen();
    EXPECT_FALSE(flood.back()->closedWithin(100));
}

TEST_F(HttpTransportTest, AConnectionThatSendsNothingIsClosedAfterTheShortTime)
{
    HttpLimits limits;
    limits.silentTimeoutMs = 300;
    restartWith(limits);
    struct Case {
        const char* name;
        QByteArray sent;
        bool closed;
    };
    // Only a connection that has sent nothing at all ends this early; one that has begun a
    // request or waits for its next keeps the longer head time.
    const Case cases[] = {
        {"nothing", {}, true},
        {"half a head", "GET /health HTTP/1.1\r\n", false},
        {"a whole request", "GET /health HTTP/1.1\r\n\r\n", false},
    };
    std::vector<std::unique_ptr<RawConnection>> connections;
    for (const Case& c : cases) {
        connections.push_back(std::make_unique<RawConnection>(port()));
        connections.back()->write(c.sent);
    }
    ASSERT_TRUE(connections.front()->closedWithin(5000));
    // The others are given three times as long again.
    QTest::qWait(3 * limits.silentTimeoutMs);
    for (size_t i = 0; i < connections.size(); ++i) {
        RawConnection& connection = *connections[i];
        EXPECT_EQ(connection.closedWithin(0), cases[i].closed) << cases[i].name;
        EXPECT_EQ(connection.unread().isEmpty(), !cases[i].sent.endsWith("\r\n\r\n"))
            << cases[i].name;
    }
}
