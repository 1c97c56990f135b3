#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "server/login_throttle.h"
#include "server/orvo_server.h"
#include "server/server_fixture.h"
#include "services/timer_source.h"
#include "support/fake_timer_source.h"

TEST(LoginThrottle, GapGrowsWithFailuresUpToItsLimit)
{
    const std::pair<int, qint64> cases[] = {{0, 0},     {1, 250},   {2, 500},   {3, 1000},
                                            {8, 32000}, {9, 60000}, {50, 60000}};
    for (const auto& [failures, gap] : cases) {
        EXPECT_EQ(LoginThrottle::gapAfter(failures), gap) << failures;
    }
}

TEST(LoginThrottle, AttemptsForOneNameWaitInTurnAndSuccessClearsIt)
{
    LoginThrottle throttle;
    const QString ali = QStringLiteral("ali");
    EXPECT_EQ(throttle.reserve(ali, 0), 0);
    throttle.finish(ali, false, 0);
    // The next attempt waits for the gap of one failure; one arriving with it waits longer.
    EXPECT_EQ(throttle.reserve(ali, 100), 150);
    EXPECT_EQ(throttle.reserve(ali, 100), 150 + 500);
    EXPECT_EQ(throttle.reserve(QStringLiteral("veli"), 100), 0);  // other names are not slowed
    throttle.finish(ali, true, 250);
    throttle.finish(ali, true, 750);
    EXPECT_EQ(throttle.reserve(ali, 5000), 0);
}

TEST(LoginThrottle, RefusesAFloodAndForgetsOldFailures)
{
    LoginThrottle throttle;
    const QString ali = QStringLiteral("ali");
    for (int i = 0; i < LoginThrottle::kMaxWaiting; ++i) {
        EXPECT_TRUE(throttle.reserve(ali, 0).has_value()) << i;
    }
    EXPECT_FALSE(throttle.reserve(ali, 0).has_value());
    for (int i = 0; i < LoginThrottle::kMaxWaiting; ++i) {
        throttle.finish(ali, false, 0);
    }
    const qint64 later = 24LL * 60 * 60 * 1000;
    EXPECT_EQ(throttle.reserve(ali, later), 0);
}

class LoginThrottleServerTest : public ServerFixture {
protected:
    // After one wrong PIN for "ali", the right PIN sent on its own connection; returns once the
    // server holds it on a timer.
    QNetworkReply* holdRightPin(QNetworkAccessManager& manager, FakeTimerSource& timers)
    {
        addUser(QStringLiteral("ali"), QStringLiteral("1234"), QStringLiteral("personel"));
        EXPECT_TRUE(client().login(QStringLiteral("ali"), QStringLiteral("0000")).isEmpty());
        manager.setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/login").arg(port())));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        QNetworkReply* held = manager.post(request, R"({"username":"ali","pin":"1234"})");
        EXPECT_TRUE(waitFor([&] { return timers.activeCount() == 1; }));
        return held;
    }
};

TEST_F(LoginThrottleServerTest, AWrongPinHoldsTheNextAnswerWithoutBlockingTheServer)
{
    FakeTimerSource& timers = FakeTimerSource::install();
    QNetworkAccessManager manager;
    QNetworkReply* held = holdRightPin(manager, timers);

    // Meanwhile the server answers everything else.
    EXPECT_EQ(client().get(QStringLiteral("/health")).status, 200);
    EXPECT_FALSE(held->isFinished());

    QSignalSpy finished(held, &QNetworkReply::finished);
    timers.advance(LoginThrottle::gapAfter(2));
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_EQ(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    EXPECT_FALSE(QJsonDocument::fromJson(held->readAll())["token"].toString().isEmpty());
    held->deleteLater();
    TimerSource::setInstance(nullptr);
}

TEST_F(LoginThrottleServerTest, AClientThatLeavesWhileHeldCostsNothing)
{
    FakeTimerSource& timers = FakeTimerSource::install();
    {
        QNetworkAccessManager manager;
        holdRightPin(manager, timers)->abort();
    }
    QTest::qWait(50);  // lets the server see the closed connection
    timers.advance(60000);
    EXPECT_EQ(OrvoServer::instance().sessions().size(), 0);
    EXPECT_EQ(client().get(QStringLiteral("/health")).status, 200);
    TimerSource::setInstance(nullptr);
}
