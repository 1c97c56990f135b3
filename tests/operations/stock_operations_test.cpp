#include <gtest/gtest.h>

#include "data/task_result.h"
#include "operations/operations_fixture.h"
#include "operations/stock_operations.h"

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
