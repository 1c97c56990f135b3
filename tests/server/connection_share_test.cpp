// The server's connections shared out among logins and addresses on 127.0.0.1: one login
// holding as many keep-alive connections as it can open, or a few addresses holding their share
// of connections that ask every so often, leave the owner's session and a login from elsewhere
// served at once. Real sockets from several loopback addresses, the server's own limits.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "server/http_limits.h"
#include "server/http_listener.h"
#include "server/orvo_server.h"
#include "server/raw_connection.h"
#include "server/server_fixture.h"

namespace {

// Connections that each asked once and are kept open, waiting as keep-alive connections do.
struct Held {
    std::vector<std::unique_ptr<RawConnection>> connections;
    int served = 0;
    // Answered 503 with the listener's sentence, or past the few answered, dropped unanswered.
    int turnedAway = 0;

    int open() const
    {
        int count = 0;
        for (const auto& connection : connections) {
            count += connection->socket().state() == QAbstractSocket::ConnectedState;
        }
        return count;
    }
};

QHostAddress loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

struct ShareCase {
    const char* name;
    // Addresses that each hold their share of connections asking GET /health.
    std::vector<int> askingHealth;
    // Connections opened with the worker's session from kWorkerAddress, and how many of them are
    // served: its login's share, or its share of the reserve once its address holds its own.
    int workerConnections;
    int workerServed;
};

constexpr int kWorkerAddress = 10;
const HttpLimits kLimits;

const ShareCase kShareCases[] = {
    {"one login holding every connection it can open", {}, 288, kLimits.maxConnectionsPerLogin},
    {"one login beyond an address holding its share",
     {kWorkerAddress},
     288,
     kLimits.maxReservePerLogin},
    {"four addresses holding their share", {20, 21, 22, 23}, 0, 0},
};

}  // namespace

class ConnectionShareTest : public ServerFixture, public ::testing::WithParamInterface<ShareCase> {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        addUser(QStringLiteral("patron"), QStringLiteral("2468"), QStringLiteral("patron"));
        ownerToken = client().login(QStringLiteral("patron"), QStringLiteral("2468"));
        workerToken = loginAs(QStringLiteral("usta"), QStringLiteral("personel"));
        ASSERT_FALSE(ownerToken.isEmpty());
        ASSERT_FALSE(workerToken.isEmpty());
        // Every slot is the test's to hand out.
        client().closeConnections();
        ASSERT_TRUE(waitFor([] { return OrvoServer::instance().connectionCount() == 0; }));
    }

    static QByteArray get(const QString& path, const QString& token = {})
    {
        QByteArray request = "GET " + path.toUtf8() + " HTTP/1.1\r\n";
        if (!token.isEmpty()) request += "Authorization: Bearer " + token.toUtf8() + "\r\n";
        return request + "\r\n";
    }
    static QByteArray login(const QString& username, const QString& pin)
    {
        const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("username"), username},
                                                          {QStringLiteral("pin"), pin}})
                                    .toJson(QJsonDocument::Compact);
        return "POST /login HTTP/1.1\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\n\r\n" + body;
    }

    // `count` connections from `from`, each sending `request` once and kept open afterwards.
    Held hold(int count, const QHostAddress& from, const QByteArray& request)
    {
        Held held;
        for (int i = 0; i < count; ++i) {
            held.connections.push_back(std::make_unique<RawConnection>(port(), from));
            EXPECT_TRUE(held.connections.back()->connected()) << i;
            held.connections.back()->write(request);
            // The server takes each from the system's short queue of waiting connections.
            QCoreApplication::processEvents();
        }
        for (auto& connection : held.connections) {
            const std::optional<RawReply> reply = connection->readReply();
            if (reply && reply->status == 200) {
                ++held.served;
                continue;
            }
            ++held.turnedAway;
            if (reply) {
                EXPECT_EQ(reply->status, 503);
                EXPECT_EQ(reply->error(), HttpListener::kBusy);
            }
            EXPECT_TRUE(connection->closedWithin(5000));
        }
        EXPECT_EQ(held.served + held.turnedAway, count);
        return held;
    }

    // The status of `request` sent from `from` on a connection of its own, answered within the
    // three seconds that a newcomer may wait.
    int promptStatus(const QHostAddress& from, const QByteArray& request)
    {
        RawConnection connection(port(), from);
        EXPECT_TRUE(connection.connected());
        connection.write(request);
        QElapsedTimer took;
        took.start();
        const std::optional<RawReply> reply = connection.readReply(3000);
        EXPECT_LT(took.elapsed(), 3000);
        return reply ? reply->status : 0;
    }

    QString ownerToken;
    QString workerToken;
};

TEST_P(ConnectionShareTest, TheOwnerAndALoginFromElsewhereAreServedAtOnce)
{
    const ShareCase& c = GetParam();
    std::vector<Held> asking;
    for (const int address : c.askingHealth) {
        asking.push_back(hold(kLimits.maxConnectionsPerAddress, loopback(address),
                              get(QStringLiteral("/health"))));
        EXPECT_EQ(asking.back().served, kLimits.maxConnectionsPerAddress) << address;
    }
    const Held worker = hold(c.workerConnections, loopback(kWorkerAddress),
                             get(QStringLiteral("/tasks"), workerToken));
    EXPECT_EQ(worker.served, c.workerServed);
    EXPECT_EQ(worker.open(), c.workerServed);

    struct Newcomer {
        const char* who;
        int address;
        QByteArray request;
        int status;
    };
    const Newcomer newcomers[] = {
        {"the owner's session from another address", 11, get(QStringLiteral("/tasks"), ownerToken),
         200},
        {"a login from another address", 12,
         login(QStringLiteral("patron"), QStringLiteral("2468")), 200},
        {"the owner's session from the worker's address", kWorkerAddress,
         get(QStringLiteral("/tasks"), ownerToken), 200},
        // A login holding its share holds it wherever it comes from.
        {"the worker's session from another address", 13,
         get(QStringLiteral("/tasks"), workerToken),
         c.workerServed == kLimits.maxConnectionsPerLogin ? 503 : 200},
    };
    for (const Newcomer& newcomer : newcomers) {
        EXPECT_EQ(promptStatus(loopback(newcomer.address), newcomer.request), newcomer.status)
            << newcomer.who;
    }
    // The worker's served connections were kept all along.
    EXPECT_EQ(worker.open(), c.workerServed);
}

INSTANTIATE_TEST_SUITE_P(Holders, ConnectionShareTest, ::testing::ValuesIn(kShareCases),
                         [](const auto& info) {
                             QString name = QString::fromUtf8(info.param.name);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

// When the ordinary slots are full, the address holding the most gives a newcomer from another
// address one of its waiting connections, closed without a word; a connection of the same
// address waits its turn in the reserve, where only a session is served.
TEST_F(ConnectionShareTest, ANewcomerTakesAWaitingConnectionOfTheAddressHoldingTheMost)
{
    std::vector<Held> asking;
    for (int address = 20; address < 24; ++address) {
        asking.push_back(hold(kLimits.maxConnectionsPerAddress, loopback(address),
                              get(QStringLiteral("/health"))));
    }
    const auto stillOpen = [&asking] {
        int open = 0;
        for (const Held& held : asking)
            open += held.open();
        return open;
    };
    ASSERT_EQ(stillOpen(), kLimits.maxConnections);

    RawConnection newcomer(port(), loopback(30));
    newcomer.write(get(QStringLiteral("/health")));
    const std::optional<RawReply> served = newcomer.readReply(3000);
    ASSERT_TRUE(served.has_value());
    EXPECT_EQ(served->status, 200);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stillOpen() == kLimits.maxConnections - 1; }, 5000));
    for (const Held& held : asking) {
        for (const auto& connection : held.connections) {
            EXPECT_TRUE(connection->unread().isEmpty());
        }
    }

    RawConnection fromAHolder(port(), loopback(20));
    fromAHolder.write(get(QStringLiteral("/health")));
    const std::optional<RawReply> refused = fromAHolder.readReply(3000);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->status, 503);
    EXPECT_EQ(stillOpen(), kLimits.maxConnections - 1);
}
