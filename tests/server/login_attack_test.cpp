// Logins under attack on 127.0.0.1: a burst of wrong PINs, a long run of them, clients that
// leave, names of a megabyte and a flood of made-up names. Requests name their sender as the
// tunnel's provider does, so that one test can play many senders.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTcpSocket>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <iostream>
#include <memory>
#include <vector>

#include "db/database_helper.h"
#include "models/cash_book.h"
#include "server/http_limits.h"
#include "server/login_route.h"
#include "server/login_throttle.h"
#include "server/orvo_server.h"
#include "server/raw_connection.h"
#include "server/server_fixture.h"
#include "support/fake_clock.h"

namespace {

const QString kWrong = QStringLiteral("Kullanıcı adı veya PIN hatalı");

QByteArray loginRequest(const QString& username, const QString& pin, const QByteArray& sender)
{
    const QByteArray body = QJsonDocument(QJsonObject{{QStringLiteral("username"), username},
                                                      {QStringLiteral("pin"), pin}})
                                .toJson(QJsonDocument::Compact);
    return "POST /login HTTP/1.1\r\nContent-Type: application/json\r\nCF-Connecting-IP: " + sender +
           "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Logins with made-up names from made-up addresses, sent from a thread of their own as fast as
// the server answers, so that the event loop under test carries only the server's work.
class LoginFlood : public QObject {
public:
    LoginFlood(quint16 port, int connections) : m_port(port), m_connections(connections) {}

    void begin()
    {
        for (int i = 0; i < m_connections; ++i) {
            auto* socket = new QTcpSocket(this);
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::connected, this, [this, socket] { sendNext(socket); });
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                for (;;) {
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0) return;
                    const QByteArray head = buffer->left(end);
                    const qsizetype at = head.toLower().indexOf("content-length:");
                    const qint64 length = at < 0
                                              ? 0
                                              : head.mid(at + 15, head.indexOf('\r', at) - at - 15)
                                                    .trimmed()
                                                    .toLongLong();
                    if (buffer->size() < end + 4 + length) return;
                    const int status = head.mid(9, 3).toInt();
                    buffer->remove(0, end + 4 + length);
                    if (status == 401)
                        ++refused;
                    else if (status == 429)
                        ++slowedDown;
                    else
                        ++other;
                    sendNext(socket);
                }
            });
            socket->connectToHost(QHostAddress::LocalHost, m_port);
        }
    }
    // Runs in the flood's thread, where its sockets live.
    void end()
    {
        m_stopped = true;
        qDeleteAll(findChildren<QTcpSocket*>());
    }

    std::atomic<int> refused{0};
    std::atomic<int> slowedDown{0};
    std::atomic<int> other{0};

private:
    void sendNext(QTcpSocket* socket)
    {
        if (m_stopped) return;
        ++m_sent;
        const QByteArray sender = QStringLiteral("10.%1.%2.%3")
                                      .arg((m_sent >> 16) & 255)
                                      .arg((m_sent >> 8) & 255)
                                      .arg(m_sent & 255)
                                      .toLatin1();
        socket->write(
            loginRequest(QStringLiteral("uydurma-%1").arg(m_sent), QStringLiteral("0000"), sender));
    }

    quint16 m_port;
    int m_connections;
    int m_sent = 0;
    bool m_stopped = false;
};

}  // namespace

class LoginAttackTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // Every request here comes as through the tunnel, whose provider names the sender.
        OrvoServer::instance().setTunnelCheck([] { return true; });
    }
    void TearDown() override
    {
        OrvoServer::instance().setTunnelCheck(nullptr);
        ServerFixture::TearDown();
    }

    RawReply login(const QString& username, const QString& pin, const QByteArray& sender)
    {
        RawConnection connection(port());
        connection.write(loginRequest(username, pin, sender));
        return connection.readReply().value_or(RawReply());
    }
    static int failuresOf(const QByteArray& sender)
    {
        return OrvoServer::instance().loginThrottle().failuresOf(QStringLiteral("tunnel:") +
                                                                 QString::fromLatin1(sender));
    }
    // The seconds that a 429 asks to wait, read from its text.
    static int secondsOf(const RawReply& reply)
    {
        const QString text = reply.error();
        const QString prefix = QStringLiteral("Çok fazla deneme, ");
        const QString suffix = QStringLiteral(" sn sonra tekrar deneyin");
        if (!text.startsWith(prefix) || !text.endsWith(suffix)) return -1;
        return text.mid(prefix.size(), text.size() - prefix.size() - suffix.size()).toInt();
    }
};

TEST_F(LoginAttackTest, ABurstOfWrongPinsLocksNobodyOutAndNoUncheckedPinIsCalledWrong)
{
    addUser(QStringLiteral("patron"), QStringLiteral("2468"), QStringLiteral("patron"));
    const QByteArray attacker = "203.0.113.5";
    std::vector<std::unique_ptr<RawConnection>> burst;
    for (int i = 0; i < 20; ++i) {
        burst.push_back(std::make_unique<RawConnection>(port()));
        burst.back()->write(
            loginRequest(QStringLiteral("patron"), QStringLiteral("0000"), attacker));
    }
    int wrong = 0;
    int tooMany = 0;
    for (auto& connection : burst) {
        const std::optional<RawReply> reply = connection->readReply();
        ASSERT_TRUE(reply.has_value());
        if (reply->status == 401) {
            EXPECT_EQ(reply->error(), kWrong);
            ++wrong;
        } else {
            ASSERT_EQ(reply->status, 429) << reply->body.constData();
            const int seconds = secondsOf(*reply);
            EXPECT_GE(seconds, 1) << reply->error().toStdString();
            EXPECT_LE(seconds, 60) << reply->error().toStdString();
            EXPECT_EQ(reply->field("Retry-After"), QByteArray::number(seconds));
            ++tooMany;
        }
    }
    // Every "wrong" was a PIN that was checked and counted; the others were told to wait.
    EXPECT_GE(wrong, 1);
    EXPECT_EQ(wrong, failuresOf(attacker));
    EXPECT_EQ(wrong + tooMany, 20);

    // The owner, from another address, gets in at once.
    QElapsedTimer took;
    took.start();
    const RawReply owner = login(QStringLiteral("patron"), QStringLiteral("2468"), "198.51.100.7");
    EXPECT_EQ(owner.status, 200) << owner.body.constData();
    EXPECT_LT(took.elapsed(), 2000);
    // The burst's own address waits out a gap of a second or so, then gets in too.
    QTest::qWait(int(LoginThrottle::gapAfter(wrong)));
    EXPECT_EQ(login(QStringLiteral("patron"), QStringLiteral("2468"), attacker).status, 200);
}

TEST_F(LoginAttackTest, TheLongestWaitIsOneMinuteAndAnAbandonedAttemptCountsForNothing)
{
    FakeClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0)));
    addUser(QStringLiteral("ali"), QStringLiteral("1357"), QStringLiteral("personel"));
    const QByteArray sender = "192.0.2.10";
    for (int i = 0; i < 30; ++i) {
        clock.advance(LoginThrottle::gapAfter(i));
        const RawReply reply = login(QStringLiteral("ali"), QStringLiteral("0000"), sender);
        ASSERT_EQ(reply.status, 401) << i << ": " << reply.body.constData();
    }
    const RawReply waiting = login(QStringLiteral("ali"), QStringLiteral("1357"), sender);
    EXPECT_EQ(waiting.status, 429);
    EXPECT_EQ(secondsOf(waiting), 60);
    clock.advance(60'000);
    EXPECT_EQ(login(QStringLiteral("ali"), QStringLiteral("1357"), sender).status, 200);

    // One failure, then an attempt held out its short gap whose client leaves meanwhile.
    const QByteArray leaving = "192.0.2.11";
    EXPECT_EQ(login(QStringLiteral("ali"), QStringLiteral("0000"), leaving).status, 401);
    const qsizetype sessions = OrvoServer::instance().sessions().size();
    {
        RawConnection held(port());
        held.write(loginRequest(QStringLiteral("ali"), QStringLiteral("1357"), leaving));
        QTest::qWait(50);
        held.socket().abort();
    }
    QTest::qWait(int(LoginThrottle::gapAfter(1)) + 100);
    EXPECT_EQ(failuresOf(leaving), 1);
    EXPECT_EQ(OrvoServer::instance().sessions().size(), sessions);
    clock.advance(LoginThrottle::gapAfter(1));
    EXPECT_EQ(login(QStringLiteral("ali"), QStringLiteral("1357"), leaving).status, 200);
}

TEST_F(LoginAttackTest, LongNamesAreRefusedAndNotKept)
{
    // Just under what a request without a session may send; longer ones are not even read.
    const QString huge(200 * 1024, QLatin1Char('a'));
    const qint64 before = residentKilobytes();
    for (int batch = 0; batch < 10; ++batch) {
        std::vector<std::unique_ptr<RawConnection>> logins;
        for (int i = 0; i < 20; ++i) {
            logins.push_back(std::make_unique<RawConnection>(port()));
            logins.back()->write(loginRequest(
                huge + QString::number(batch * 20 + i), QStringLiteral("0000"),
                "10.9." + QByteArray::number(batch) + "." + QByteArray::number(i + 1)));
        }
        for (auto& connection : logins) {
            const std::optional<RawReply> reply = connection->readReply();
            ASSERT_TRUE(reply.has_value());
            EXPECT_EQ(reply->status, 401);
            EXPECT_EQ(reply->error(), kWrong);
        }
    }
    // Without the bound every name stayed in the throttle's table, twice its size in memory:
    // the table's count below is the check, the figure is for a look.
    const qint64 grownMb = (residentKilobytes() - before) / 1024;
    std::cout << "[          ] resident memory grew by " << grownMb << " MB\n";
    EXPECT_EQ(OrvoServer::instance().loginThrottle().trackedSenders(), 200);
}

TEST_F(LoginAttackTest, AFloodOfMadeUpNamesLeavesTheOwnerAndTheListsAnswered)
{
    const QString token = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    DatabaseHelper::instance().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));

    // A tick every millisecond on the server's loop, for the figure printed below: the
    // bound itself is bench/server_load.sh's.
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    qint64 longestGapNs = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick > 0) longestGapNs = std::max(longestGapNs, now - lastTick);
        lastTick = now;
    });

    QThread thread;
    LoginFlood flood(port(), 64);
    flood.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(&flood, [&flood] { flood.begin(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return flood.refused + flood.slowedDown > 500; }, 10000));
    probe.start(1);
    // The owner, from an address of its own, logs in while the flood runs.
    addUser(QStringLiteral("sahip"), QStringLiteral("9753"), QStringLiteral("patron"));
    const RawReply owner = login(QStringLiteral("sahip"), QStringLiteral("9753"), "198.51.100.7");
    EXPECT_EQ(owner.status, 200) << owner.body.constData();
    int asked = 0;
    QElapsedTimer running;
    running.start();
    while (running.elapsed() < 1500) {
        const auto books = client().get(QStringLiteral("/cash/books"), token);
        EXPECT_EQ(books.status, 200);
        ++asked;
        QTest::qWait(10);
    }
    probe.stop();
    QMetaObject::invokeMethod(
        &flood, [&flood] { flood.end(); }, Qt::BlockingQueuedConnection);
    thread.quit();
    thread.wait();

    std::cout << "[          ] " << flood.refused + flood.slowedDown << " logins answered, "
              << asked << " list requests, longest stall " << double(longestGapNs) / 1e6 << " ms\n";
    EXPECT_EQ(flood.other, 0);
    EXPECT_GT(flood.refused, 100);
}

// The PIN checks run on their own threads, never on the loop: while both are held, the loop
// answers the lists and the logins wait; once they are let go, the logins are answered.
TEST_F(LoginAttackTest, PinChecksWaitOnTheirOwnThreadsWhileTheLoopAnswers)
{
    const QString token = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    addUser(QStringLiteral("sahip"), QStringLiteral("9753"), QStringLiteral("patron"));
    QThreadPool& checks = LoginRoute::pool();
    QSemaphore gate;
    std::atomic<int> held{0};
    for (int i = 0; i < checks.maxThreadCount(); ++i) {
        checks.start([&] {
            ++held;
            gate.acquire();
        });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return held == checks.maxThreadCount(); }, 5000));

    RawConnection right(port());
    right.write(loginRequest(QStringLiteral("sahip"), QStringLiteral("9753"), "198.51.100.7"));
    RawConnection madeUp(port());
    madeUp.write(loginRequest(QStringLiteral("uydurma"), QStringLiteral("0000"), "198.51.100.8"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(client().get(QStringLiteral("/cash/books"), token).status, 200);
    }
    EXPECT_FALSE(right.readReply(300).has_value());
    EXPECT_FALSE(madeUp.readReply(50).has_value());

    gate.release(checks.maxThreadCount());
    const std::optional<RawReply> in = right.readReply();
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(in->status, 200) << in->body.constData();
    const std::optional<RawReply> out = madeUp.readReply();
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->status, 401);
    EXPECT_EQ(out->error(), kWrong);
}

// Through the tunnel every sender arrives from this machine: one address is many senders, so
// a peer holding as many idle connections as one address may have locks no owner out.
TEST_F(LoginAttackTest, ThroughTheTunnelThisMachinesAddressIsManySenders)
{
    addUser(QStringLiteral("patron"), QStringLiteral("2468"), QStringLiteral("patron"));
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (int i = 0; i < HttpLimits().maxConnectionsPerAddress; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port()));
        ASSERT_TRUE(idle.back()->connected());
        // Taken by the server as they come, as its loop would.
        QCoreApplication::processEvents();
    }
    const RawReply owner = login(QStringLiteral("patron"), QStringLiteral("2468"), "198.51.100.7");
    EXPECT_EQ(owner.status, 200) << owner.body.constData();
}
