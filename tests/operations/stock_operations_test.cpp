#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/task_result.h"
#include "engine/stok_value_cache.h"
#include "engine/stok_value_service.h"
#include "operations/operations_fixture.h"
#include "operations/stock_operations.h"
#include "support/reader_hold.h"

namespace {

class StockOperationsTest : public OperationsFixture {
protected:
    qint64 material(const QString& name, double in, double unitCost)
    {
        const qint64 id = *valueOf(StockOperations::save(StokMalzeme(name))).id;
        StokHareket entry(id, 1, StokHareketTuru::giris, in, {});
        entry.unitCost = unitCost;
        valueOf(StockOperations::addHareket(entry));
        return id;
    }
};

TEST_F(StockOperationsTest, TheOverviewGivesEachMaterialItsBalanceAndValue)
{
    const qint64 cement = material(QStringLiteral("Beton"), 10, 5);
    valueOf(StockOperations::addHareket(StokHareket(cement, 2, StokHareketTuru::cikis, 4, {})));
    const qint64 iron = material(QStringLiteral("Demir"), 3, 100);

    const StockOperations::Overview overview = valueOf(StockOperations::overview());
    ASSERT_EQ(overview.materials.size(), 2);
    EXPECT_EQ(overview.materials.first().name, QStringLiteral("Beton"));
    EXPECT_EQ(overview.balances.value(cement), 6);
    EXPECT_EQ(overview.values.value(cement).value(), 30);
    EXPECT_EQ(overview.values.value(iron).value(), 300);
}

// A bulk deletion takes the materials one by one: one that cannot go keeps none of the others
// back, and its failure comes out once all were tried.
TEST_F(StockOperationsTest, ABulkDeletionGoesOnPastAFailingMaterialAndThenSaysSo)
{
    const qint64 first = material(QStringLiteral("A"), 1, 1);
    const qint64 stuck = material(QStringLiteral("B"), 1, 1);
    const qint64 last = material(QStringLiteral("C"), 1, 1);
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON stok_malzemeleri WHEN OLD.id = %1 "
                       "BEGIN SELECT RAISE(ABORT, 'kilitli'); END")
            .arg(stuck));

    EXPECT_FALSE(failureOf(StockOperations::deleteMalzemeler({first, stuck, last})).isEmpty());

    const QList<StokMalzeme> left = valueOf(StockOperations::overview()).materials;
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().id, stuck);
    EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 1);
}

TEST_F(StockOperationsTest, LabelsGiveMaterialsWithoutACodeTheirInternalOneAndKeepTheOthers)
{
    const qint64 plain = material(QStringLiteral("Vida"), 1, 1);
    StokMalzeme coded = *valueOf(StockOperations::malzeme(material(QStringLiteral("Dübel"), 1, 1)));
    coded.barkod = QStringLiteral("8690000000001");
    valueOf(StockOperations::save(coded));

    const QList<StokMalzeme> labelled =
        valueOf(StockOperations::ensureBarkodlar({*valueOf(StockOperations::malzeme(plain)),
                                                  *valueOf(StockOperations::malzeme(*coded.id))}));

    ASSERT_EQ(labelled.size(), 2);
    EXPECT_EQ(labelled[0].barkod, QStringLiteral("ORV%1").arg(plain, 6, 10, QLatin1Char('0')));
    EXPECT_EQ(labelled[1].barkod, QStringLiteral("8690000000001"));
    EXPECT_EQ(valueOf(StockOperations::byBarkod(labelled[0].barkod))->id, plain);
}

}  // namespace

namespace {

// The values a full ordered pass over every movement gives, to hold the kept ones against.
QHash<qint64, StokValue> fullPass()
{
    return StokValueService::loadAll(DatabaseHelper::instance().stock().getStokMalzemeleri());
}

class StockValuationCacheTest : public StockOperationsTest {
protected:
    StockOperations::Overview open() { return valueOf(StockOperations::overview()); }
    static StokValueCache& cache() { return StokValueCache::instance(); }
};

}  // namespace

// Opening the list again revalues only the materials whose movements changed since, and
// their values and balances are those of a full pass.
TEST_F(StockValuationCacheTest, ASecondOpenRevaluesOnlyTheMaterialsThatMoved)
{
    QList<qint64> ids;
    for (int i = 0; i < 6; ++i) {
        ids.append(material(QStringLiteral("Malzeme %1").arg(i), 10 + i, 2 + i));
    }
    open();
    EXPECT_EQ(cache().lastPass(), StokValueCache::Pass::full);

    open();
    EXPECT_EQ(cache().lastPass(), StokValueCache::Pass::kept);

    struct Step {
        const char* what;
        std::function<void()> change;
        int revalued;
    };
    qint64 removable = 0;
    const std::vector<Step> steps = {
        {"an entry at a new cost",
         [&] {
             StokHareket entry(ids[1], 5, StokHareketTuru::giris, 10, {});
             entry.unitCost = 50;
             removable = *valueOf(StockOperations::addHareket(entry)).id;
         },
         1},
        {"an exit of two materials",
         [&] {
             valueOf(StockOperations::addHareket(
                 StokHareket(ids[2], 6, StokHareketTuru::cikis, 3, {})));
             valueOf(StockOperations::addHareket(
                 StokHareket(ids[4], 6, StokHareketTuru::cikis, 30, {})));
         },
         2},
        {"a movement taken back", [&] { valueOf(StockOperations::deleteHareket(removable)); }, 1},
        // Written past the operations: the change hub still tells.
        {"a raw insert",
         [&] {
             db().database().execute(
                 QStringLiteral("INSERT INTO stok_hareketleri (malzemeId, ts, tur, miktar, "
                                "createdAt, unitCost) VALUES (?, 0, 0, 4, 0, 9)"),
                 {ids[5]});
         },
         1},
    };
    for (const Step& step : steps) {
        step.change();
        const StockOperations::Overview overview = open();
        EXPECT_EQ(cache().lastPass(), StokValueCache::Pass::piecewise) << step.what;
        EXPECT_EQ(cache().lastRevalued(), step.revalued) << step.what;
        EXPECT_EQ(overview.values, fullPass()) << step.what;
        EXPECT_EQ(overview.balances, db().stock().stokBakiyeleri()) << step.what;
    }
}

// A new material, and a material gone with its movements, change nothing of the others.
TEST_F(StockValuationCacheTest, MaterialsAddedAndRemovedKeepTheOthersValues)
{
    const qint64 kept = material(QStringLiteral("Kalan"), 4, 25);
    const qint64 gone = material(QStringLiteral("Giden"), 2, 10);
    open();

    valueOf(StockOperations::deleteMalzeme(gone));
    const qint64 fresh = *valueOf(StockOperations::save(StokMalzeme(QStringLiteral("Yeni")))).id;
    const StockOperations::Overview overview = open();

    EXPECT_EQ(overview.values.value(kept).value(), 100);
    EXPECT_EQ(overview.values.value(fresh), StokValue{});
    EXPECT_FALSE(overview.values.contains(gone));
    EXPECT_FALSE(overview.balances.contains(gone));
    EXPECT_EQ(overview.values, fullPass());
}

// A file opened again (a restore) is valued afresh, whatever the stamps say.
TEST_F(StockValuationCacheTest, AFileOpenedAgainIsValuedInFull)
{
    material(QStringLiteral("Beton"), 1, 1);
    open();
    db().close();
    open();
    EXPECT_EQ(cache().lastPass(), StokValueCache::Pass::full);
}

// The briefing counts low stock from the kept balances while they are current: the count the
// query gives; none once a movement has made them old, until the list is opened again.
TEST_F(StockValuationCacheTest, KeptBalancesCountLowStockAsTheQueryDoesWhileCurrent)
{
    struct Case {
        const char* name;
        double level;
        double in;  // 0: no movement at all
    };
    const std::vector<Case> cases = {
        {"below its level", 10, 4},       {"above its level", 5, 8}, {"at its level", 6, 6},
        {"no movement, 0 on hand", 3, 0}, {"no level", 0, 0},
    };
    QList<qint64> ids;
    for (const Case& c : cases) {
        StokMalzeme item{QString::fromUtf8(c.name)};
        item.criticalLevel = c.level;
        const qint64 id = *valueOf(StockOperations::save(item)).id;
        if (c.in > 0) {
            valueOf(
                StockOperations::addHareket(StokHareket(id, 1, StokHareketTuru::giris, c.in, {})));
        }
        ids.append(id);
    }
    cache().clear();
    const int openCount = db().openCount();
    EXPECT_EQ(cache().countBelowCriticalLevel(openCount), std::nullopt);

    open();
    EXPECT_EQ(cache().countBelowCriticalLevel(openCount), std::optional(2));
    EXPECT_EQ(db().stock().countBelowCriticalLevel(), 2);
    EXPECT_EQ(cache().countBelowCriticalLevel(openCount + 1), std::nullopt);

    // The one above its level falls below it.
    valueOf(StockOperations::addHareket(StokHareket(ids[1], 2, StokHareketTuru::cikis, 4, {})));
    EXPECT_EQ(cache().countBelowCriticalLevel(openCount), std::nullopt);
    open();
    EXPECT_EQ(cache().countBelowCriticalLevel(openCount), std::optional(3));
    EXPECT_EQ(db().stock().countBelowCriticalLevel(), 3);
}

// A movement committed while the list is read, after the read's snapshot: that read shows the
// balance before it, every later one the balance after it, and the briefing's low-stock count
// does not answer from the balance the movement made old.
TEST_F(StockValuationCacheTest, AMovementCommittedDuringTheReadIsInEveryLaterRead)
{
    StokMalzeme item(QStringLiteral("Beton"));
    item.criticalLevel = 12;
    const qint64 id = *valueOf(StockOperations::save(item)).id;
    valueOf(StockOperations::addHareket(StokHareket(id, 1, StokHareketTuru::giris, 10, {})));
    open();
    const int openCount = db().openCount();
    EXPECT_EQ(cache().countBelowCriticalLevel(openCount), std::optional(1));

    std::optional<ReaderHold> hold(std::in_place, db().reader(),
                                   QStringLiteral("stok_malzemeleri"));
    QCoro::Task<StockOperations::Overview> reading = StockOperations::overview();
    ASSERT_TRUE(hold->reached());
    valueOf(StockOperations::addHareket(StokHareket(id, 2, StokHareketTuru::giris, 5, {})));
    hold.reset();
    EXPECT_EQ(valueOf(std::move(reading)).balances.value(id), 10);
    EXPECT_EQ(cache().countBelowCriticalLevel(openCount), std::nullopt);

    for (int i = 0; i < 2; ++i) {
        const StockOperations::Overview overview = open();
        EXPECT_EQ(overview.balances.value(id), 15) << i;
        EXPECT_EQ(overview.values, fullPass()) << i;
        EXPECT_EQ(cache().countBelowCriticalLevel(openCount), std::optional(0)) << i;
    }
}
