/*
 * Checks how material balances, planned quantities, barcode lookups and movement lists come out of
 * the rows in the database. The fixture's helpers store the rows and return their ids, and the
 * tests read the results back through `helper().stock()`. Movements, projects and budget lines can
 * be written straight into their tables, which lets a test store a direction index outside the
 * usual ones or a budget line whose project does not exist. A material is stored before the rows
 * that name it, because its id is the key the balances and planned sums are looked up by.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/project.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

class StockQueriesTest : public TestEnvironment {
protected:
    DatabaseHelper& helper() { return DatabaseHelper::instance(); }

    // Goes through the stock queries rather than a raw insert, and relies on the returned record
    // carrying its new id.
    qint64 material(const QString& name, const QString& barkod = {})
    {
        StokMalzeme m(name);
        m.barkod = barkod;
        return *helper().stock().insertStokMalzeme(m).id;
    }
    // Builds the record with a placeholder direction and then overwrites `tur` in its map, so any
    // integer reaches the column without passing through the enum. The default time suits tests
    // that do not look at order.
    qint64 move(qint64 malzemeId, int tur, double miktar, qint64 ts = 1000)
    {
        StokHareket h(malzemeId, ts, static_cast<StokHareketTuru>(0), miktar, {});
        RecordMap row = h.toMap();
        row.putInt(QStringLiteral("tur"), qint64(tur));  // any stored index, even an unknown one
        return helper().database().insert(QStringLiteral("stok_hareketleri"), row);
    }
    qint64 project(ProjectStatus status)
    {
        Project p(QStringLiteral("P"), std::nullopt);
        p.status = status;
        return helper().database().insert(QStringLiteral("projects"), p.toMap());
    }
    // Writes the table directly, so the project id is taken as given and need not belong to a
    // stored project. `malzemeId` may be empty for a line that names no material.
    void budgetLine(qint64 projectId, std::optional<qint64> malzemeId, double miktar)
    {
        RecordMap row;
        row.putInt(QStringLiteral("projectId"), projectId);
        row.putInt(QStringLiteral("stokMalzemeId"), malzemeId);
        row.putReal(QStringLiteral("miktar"), miktar);
        row.putInt(QStringLiteral("createdAt"), qint64(1));
        helper().database().insert(QStringLiteral("proje_butce_kalemleri"), row);
    }
};

TEST_F(StockQueriesTest, EmptyStoreHasNoBalancesAndNothingPlanned)
{
    EXPECT_TRUE(helper().stock().stokBakiyeleri().isEmpty());
    // Asking about a material that does not exist gives zero, not an error.
    EXPECT_EQ(helper().stock().getPlanlananMiktarDigerProjelerde(1), 0.0);
    EXPECT_TRUE(helper().stock().getStokMalzemeleri().isEmpty());
}

TEST_F(StockQueriesTest, BalanceIsEntriesLessExitsAndIsNotFloored)
{
    const qint64 cement = material(QStringLiteral("Çimento"));
    const qint64 sand = material(QStringLiteral("Kum"));
    const qint64 idle = material(QStringLiteral("Boş"));
    // 10 + 4 in and 20 out leave -6. A floor at zero would hide that more was taken out than came
    // in.
    move(cement, 0, 10);
    move(cement, 0, 4);
    move(cement, 1, 20);
    // 7.5 in less 2 under direction 5 leaves 5.5. If unknown directions were skipped, the balance
    // would stay 7.5.
    move(sand, 0, 7.5);
    move(sand, 5, 2);  // an unknown direction subtracts like an exit
    const QMap<qint64, double> balances = helper().stock().stokBakiyeleri();
    EXPECT_EQ(balances.value(cement), -6.0);
    EXPECT_EQ(balances.value(sand), 5.5);
    EXPECT_FALSE(balances.contains(idle));  // no movements, no entry
    EXPECT_EQ(balances.size(), 2);
}

TEST_F(StockQueriesTest, PlannedQuantityCountsOnlyLiveProjectsAndLeavesOneOut)
{
    const qint64 m = material(QStringLiteral("Demir"));
    const qint64 other = material(QStringLiteral("Tuğla"));
    const qint64 active = project(ProjectStatus::aktif);
    const qint64 waiting = project(ProjectStatus::beklemede);
    const qint64 done = project(ProjectStatus::tamamlandi);
    const qint64 cancelled = project(ProjectStatus::iptal);
    // The quantities differ so that a wrong sum tells which line slipped in: counting the finished
    // project, for example, would give 12 instead of 5.
    budgetLine(active, m, 3);
    budgetLine(waiting, m, 2);
    budgetLine(done, m, 7);
    budgetLine(cancelled, m, 11);
    budgetLine(active, other, 100);
    budgetLine(active, std::nullopt, 50);  // a line without a material never matches
    budgetLine(9999, m, 40);               // a line of a deleted project drops out

    // With nothing left out the sum is 3 + 2 = 5. Leaving out the active project leaves 2, leaving
    // out the waiting one leaves 3, and leaving out the finished one changes nothing because it
    // was not counted to begin with.
    const struct {
        std::optional<qint64> leaveOut;
        double expected;
    } cases[] = {{std::nullopt, 5}, {active, 2}, {waiting, 3}, {done, 5}};
    // A failure prints the project left out, or -1 when there was none.
    for (const auto& c : cases) {
        EXPECT_EQ(helper().stock().getPlanlananMiktarDigerProjelerde(m, c.leaveOut), c.expected)
            << c.leaveOut.value_or(-1);
    }
}

TEST_F(StockQueriesTest, BarcodeLookupTrimsTheCodeButNotTheStoredValue)
{
    const qint64 trimmed = material(QStringLiteral("A"), QStringLiteral("ORV000001"));
    material(QStringLiteral("B"), QStringLiteral("8690 1 "));  // stored with a trailing blank
    // Blanks and tabs are cut from both ends of the code given, but not from the stored value. So
    // "8690 1 " is looked up as "8690 1", which differs from the stored text with its trailing
    // blank.
    const struct {
        const char* code;
        std::optional<qint64> found;
    } cases[] = {
        {"ORV000001", trimmed},
        {"  ORV000001 \t", trimmed},
        {"orv000001", std::nullopt},  // case counts
        {"8690 1", std::nullopt},
        {"8690 1 ", std::nullopt},  // trimmed before the lookup, so never found
        {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto found = helper().stock().getStokMalzemeByBarkod(QString::fromLatin1(c.code));
        // The record's id is itself optional, so a miss and an expected miss compare as two empty
        // values.
        EXPECT_EQ(found ? found->id : std::nullopt, c.found) << '"' << c.code << '"';
    }
}

TEST_F(StockQueriesTest, BlankBarcodeDoesNotTouchTheDatabase)
{
    // No material is stored in this test, since that would open the connection and make the check
    // on `isOpen` meaningless.
    EXPECT_FALSE(helper().stock().getStokMalzemeByBarkod(QStringLiteral("  ")).has_value());
    EXPECT_FALSE(helper().isOpen());
}

TEST_F(StockQueriesTest, MaterialsAreListedByNameAndUpdatedWhole)
{
    // The clock is fixed before the inserts so that `createdAt` can be compared exactly below.
    FakeClock clock(1700000000000);
    material(QStringLiteral("Kum"));
    const qint64 cement = material(QStringLiteral("Çakıl"));
    material(QStringLiteral("Alçı"));
    QStringList names;
    for (const StokMalzeme& m : helper().stock().getStokMalzemeleri()) {
        names << m.name;
    }
    // Only the first name is checked. "Alçı" leads in byte order and in Turkish order alike, while
    // "Kum" and "Çakıl" would swap places between the two.
    EXPECT_EQ(names.size(), 3);
    EXPECT_EQ(names.first(), QStringLiteral("Alçı"));

    StokMalzeme loaded = *helper().stock().getStokMalzeme(cement);
    EXPECT_EQ(loaded.createdAt, 1700000000000);
    loaded.costPrice = 42.5;
    loaded.barkod = StokMalzeme::internalBarcode(cement);
    EXPECT_EQ(helper().stock().updateStokMalzeme(loaded), 1);
    // Comparing the whole record shows that the update wrote the two changed fields and kept the
    // others.
    EXPECT_EQ(*helper().stock().getStokMalzeme(cement), loaded);
    EXPECT_EQ(helper().stock().getStokMalzemeByBarkod(loaded.barkod)->id, cement);
    EXPECT_FALSE(helper().stock().getStokMalzeme(cement + 100).has_value());
}

TEST_F(StockQueriesTest, MovementsOfAMaterialAndOfAProjectNewestFirst)
{
    const qint64 m = material(QStringLiteral("Kablo"));
    StokHareket in(m, 100, StokHareketTuru::giris, 10, QStringLiteral("alış"));
    in.unitCost = 4.25;
    const StokHareket storedIn = helper().stock().insertStokHareket(in);
    ASSERT_TRUE(storedIn.id.has_value());
    // Project 8 is put in place before the movement below names it.
    DbProbe::addRows(QStringLiteral("projects"), {8});
    StokHareket out(m, 300, StokHareketTuru::cikis, 3, {});
    out.projectId = 8;
    const StokHareket storedOut = helper().stock().insertStokHareket(out);
    // This movement's time, 200, lies between the other two, so it would turn up in the middle of
    // the list if the material were not filtered.
    move(material(QStringLiteral("Başka")), 0, 1, 200);

    const QList<StokHareket> ofMaterial = helper().stock().getStokHareketleri(m);
    ASSERT_EQ(ofMaterial.size(), 2);
    EXPECT_EQ(ofMaterial[0], storedOut);
    EXPECT_EQ(ofMaterial[1], storedIn);
    EXPECT_EQ(helper().stock().getStokHareketleriByProject(8), QList<StokHareket>{storedOut});

    helper().stock().deleteStokHareket(*storedOut.id);
    EXPECT_EQ(helper().stock().getStokHareketleri(m), QList<StokHareket>{storedIn});
    // With the exit of 3 deleted, the balance is the full entry of 10 again.
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(m), 10.0);
}

TEST_F(StockQueriesTest, DeletingAMaterialTakesItsMovementsAlong)
{
    const qint64 gone = material(QStringLiteral("Silinecek"));
    const qint64 kept = material(QStringLiteral("Kalacak"));
    move(gone, 0, 5);
    move(gone, 1, 2);
    // A movement of another material shows that the deletion reaches only the rows of the one
    // deleted.
    move(kept, 0, 1);
    helper().stock().deleteStokMalzeme(gone);
    EXPECT_FALSE(helper().stock().getStokMalzeme(gone).has_value());
    EXPECT_TRUE(helper().stock().getStokHareketleri(gone).isEmpty());
    const QMap<qint64, double> balances = helper().stock().stokBakiyeleri();
    EXPECT_FALSE(balances.contains(gone));
    EXPECT_EQ(balances.value(kept), 1.0);
}

TEST_F(StockQueriesTest, FailedMaterialDeletionLeavesMaterialAndMovements)
{
    const qint64 m = material(QStringLiteral("Kalır"));
    // The trigger below runs once per deleted row, so the material needs a movement for the
    // deletion to fail.
    move(m, 0, 5);
    // The movements' delete fails: the material's delete is rolled back with it.
    helper().database().executeScript(
        QStringLiteral("CREATE TRIGGER block_movement_delete BEFORE DELETE ON stok_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    EXPECT_THROW(helper().stock().deleteStokMalzeme(m), DatabaseError);
    EXPECT_TRUE(helper().stock().getStokMalzeme(m).has_value());
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(m), 5.0);
}
