#include <QSemaphore>

#include <gtest/gtest.h>

#include "db/sql_transaction.h"
#include "engine/stok_value_cache.h"
#include "screens/stock/stock_fixture.h"
#include "support/event_loop_probe.h"
#include "support/own_connection_reads.h"

// The stock list values a firm of many movements off the UI thread: the window keeps running
// while it loads, and a second open revalues nothing that did not move.
namespace {

constexpr int kMaterials = 1500;
constexpr int kMovementsEach = 40;

class StokListLoadProbeTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        SqliteDatabase& db = DatabaseHelper::instance().database();
        SqlTransaction transaction(db);
        for (int i = 0; i < kMaterials; ++i) {
            StokMalzeme m(QStringLiteral("Malzeme %1").arg(i, 4, 10, QLatin1Char('0')));
            m.criticalLevel = i % 7;
            const qint64 id = db.insert(QStringLiteral("stok_malzemeleri"), m.toMap());
            for (int k = 0; k < kMovementsEach; ++k) {
                StokHareket h(id, 1'700'000'000'000 + (k * 7919 % 1000) * 60000,
                              k % 3 == 2 ? StokHareketTuru::cikis : StokHareketTuru::giris,
                              1 + k % 5, QString());
                h.unitCost = 10 + (k * 13 % 50);
                db.insert(QStringLiteral("stok_hareketleri"), h.toMap());
            }
        }
        transaction.commit();
    }
    // Opens the list and counts the reads the window's own thread ran while it loaded.
    StokListScreen* openAndCount(int& ownReads)
    {
        OwnConnectionReads reads;
        auto* screen = new StokListScreen;
        push(screen);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }, 30000));
        ownReads = reads.count();
        return screen;
    }
};

TEST_F(StokListLoadProbeTest, TheWindowKeepsRunningWhileTheListLoadsFirstAndAgain)
{
    // The stall's figures are bench/'s; here the reads and the valuing stay off the window.
    int first = -1;
    StokListScreen* screen = openAndCount(first);
    EXPECT_EQ(first, 0);
    const double total = screen->totalValue();
    EXPECT_GT(total, 0);
    stack->pop();

    int second = -1;
    screen = openAndCount(second);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(StokValueCache::instance().lastPass(), StokValueCache::Pass::kept);
    EXPECT_EQ(screen->totalValue(), total);
}

TEST_F(StokListLoadProbeTest, WhileTheReadWaitsTheListShowsItsLoadingState)
{
    QSemaphore release;
    QFuture<int> blocker = DatabaseHelper::instance().reader().run([&release] {
        release.acquire();
        return 0;
    });
    EventLoopProbe probe;
    auto* screen = new StokListScreen;
    push(screen);

    EXPECT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
    EXPECT_TRUE(screen->isLoading());
    keepPicture("stok_list_loading.png");
    release.release();
    EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }, 30000));
    keepPicture("stok_list_loaded.png");
}

}  // namespace
