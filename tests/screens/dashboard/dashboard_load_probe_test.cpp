#include <QDir>
#include <QSemaphore>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/dashboard_screen.h"
#include "support/event_loop_probe.h"
#include "support/own_connection_reads.h"
#include "widgets/fade_in.h"

// The dashboard reads and rates a firm of thousands of persons and documents off the UI
// thread: the window keeps running while it loads.
namespace {

constexpr int kPersons = 2000;
constexpr int kDocuments = 20000;
constexpr qint64 kDayMs = 86400000;
const QString kTrackedType = QStringLiteral("İSG Eğitimi");

class DashboardLoadProbeTest : public DashboardFixture {
protected:
    // A picture of the window for a look when asked for: ORVANTA_REPORT_SAMPLES=<folder>.
    void keepPicture(const char* name)
    {
        if (const QString keep = qEnvironmentVariable("ORVANTA_REPORT_SAMPLES"); !keep.isEmpty()) {
            // A page that has just come fades in: drawn once it is whole.
            for (FadeIn* fading : window.findChildren<FadeIn*>()) {
                EXPECT_TRUE(QTest::qWaitFor([fading] { return fading->progress() >= 1; }, 2000));
            }
            window.grab().save(QDir(keep).filePath(QString::fromLatin1(name)));
        }
    }

    void SetUp() override
    {
        DashboardFixture::SetUp();
        trackOnly(kTrackedType);
        SqliteDatabase& db = DatabaseHelper::instance().database();
        SqlTransaction transaction(db);
        const qint64 now = Clock::nowMs();
        for (int i = 0; i < kPersons; ++i) {
            db.insert(
                QStringLiteral("employees"),
                Employee(QStringLiteral("Kişi %1").arg(i), QStringLiteral("calisan")).toMap());
        }
        for (int i = 0; i < kDocuments; ++i) {
            DocumentRecord document(QStringLiteral("Belge %1").arg(i), QStringLiteral("/yok.pdf"),
                                    kTrackedType, QStringLiteral("x.pdf"), QStringLiteral("metin"),
                                    1, std::nullopt, now + (i % 400 - 20) * kDayMs,
                                    1 + i % kPersons);
            db.insert(QStringLiteral("documents"), document.toMap());
        }
        transaction.commit();
        QCoro::waitFor(state->load());
        // The state reads again what those writes announced, on the reader; a change it gives
        // later would start a second load of the page under test.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state->refreshing(); }, 30000));
    }
};

TEST_F(DashboardLoadProbeTest, TheWindowKeepsRunningWhileTheDashboardLoads)
{
    // The stall's figures are bench/'s; here every read of the load stays off the window.
    OwnConnectionReads ownReads;
    auto* screen = new DashboardScreen(*state);
    show(screen, 700);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }, 30000));
    ASSERT_TRUE(loaded(screen->briefingCard()));
    EXPECT_EQ(ownReads.count(), 0);
}

// While the reads wait their turn, the page shows its loading state and the loop runs on.
TEST_F(DashboardLoadProbeTest, WhileTheReadsWaitThePageShowsItsLoadingState)
{
    QSemaphore release;
    QFuture<int> blocker = DatabaseHelper::instance().reader().run([&release] {
        release.acquire();
        return 0;
    });
    EventLoopProbe probe;
    auto* screen = new DashboardScreen(*state);
    show(screen, 700);

    EXPECT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
    EXPECT_TRUE(screen->isLoading());
    keepPicture("dashboard_loading.png");
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }, 30000));
    ASSERT_TRUE(loaded(screen->briefingCard()));
    keepPicture("dashboard_loaded.png");
    EXPECT_FALSE(screen->briefingCard()->items().isEmpty());
}

// The window's own connection runs no read while the dashboard and its briefing load: with
// the reader held, the page waits in its loading state without reading a row itself. When the
// reader is let go, the page says once that it is complete.
TEST_F(DashboardLoadProbeTest, TheWindowsThreadReadsNothingWhileTheDashboardLoads)
{
    OwnConnectionReads ownReads;
    QSemaphore release;
    QFuture<int> blocker = DatabaseHelper::instance().reader().run([&release] {
        release.acquire();
        return 0;
    });
    auto* screen = new DashboardScreen(*state);
    QSignalSpy completed(screen, &DashboardScreen::completed);
    show(screen, 700);
    EventLoopProbe probe;
    EXPECT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
    EXPECT_EQ(ownReads.count(), 0);
    EXPECT_FALSE(screen->isComplete());
    EXPECT_EQ(completed.count(), 0);

    release.release();
    ASSERT_TRUE(completed.wait(30000));
    EXPECT_TRUE(screen->isComplete());
    EXPECT_FALSE(screen->isLoading());
    EXPECT_FALSE(screen->briefingCard()->isLoading());
    EXPECT_FALSE(screen->briefingCard()->items().isEmpty());
    EXPECT_EQ(ownReads.count(), 0);
    EXPECT_EQ(completed.count(), 1);
}

}  // namespace
