/*
 * Checks how stock movements turn into a quantity and a weighted average cost, and whether a
 * requested amount still fits beside what other projects plan. The arithmetic is tested first on
 * lists in memory, through evaluate, round6, inTimeOrder and hesapla. The StokValueLoad tests then
 * store materials, movements and budget lines in the test database and read them back through the
 * load functions. Movements must be walked in time order, with the id deciding equal times,
 * because the average depends on the order of entries and exits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db/database_helper.h"
#include "engine/stok_rezervasyon_service.h"
#include "engine/stok_value_service.h"
#include "models/project.h"
#include "models/proje_butce_kalemi.h"
#include "support/test_environment.h"

namespace {

// An entry without a cost leaves unitCost unset, which the walk treats differently from a price:
// the goods come in at the current average.
StokHareket in(double quantity, std::optional<double> cost = std::nullopt)
{
    StokHareket movement(1, 0, StokHareketTuru::giris, quantity, QString());
    movement.unitCost = cost;
    return movement;
}

StokHareket out(double quantity)
{
    return StokHareket(1, 0, StokHareketTuru::cikis, quantity, QString());
}

struct WalkCase {
    // Free text with blanks and commas isn't valid as a GoogleTest name, so the suite names its
    // cases by index.
    const char* name;
    QList<StokHareket> movements;
    StokValue expected;
};

class StokValueWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(StokValueWalk, EndsWithQuantityAndAverage)
{
    const WalkCase& c = GetParam();
    const StokValue value = StokValueService::evaluate(c.movements);
    EXPECT_DOUBLE_EQ(value.quantity, c.expected.quantity);
    EXPECT_DOUBLE_EQ(value.averageCost, c.expected.averageCost);
}

// 10 at 5, less 4, leaves 6 at 5. Adding 6 at 8 gives (30 + 48) / 12 = 6.5 for a stock of 12.
const QList<StokHareket> kMixedHistory = {in(10, 5), out(4), in(6, 8)};

// The longer cases continue the mixed history: 3 without a cost make 15 at 6.5, an exit of 20
// stops at 0 and keeps 6.5, and 2 at 9 then start afresh at 9 because no old stock is left to
// weigh. In the rounding case (3 + 6 + 1) / 7 becomes 1.428571. Rounding applies to a weighed
// average; a cost that lands on an empty store is taken as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, StokValueWalk,
    ::testing::Values(
        WalkCase{"nothing", {}, {0, 0}},
        WalkCase{"exit keeps the average, entry weighs it", kMixedHistory, {12, 6.5}},
        WalkCase{
            "entry without cost taken at the average", kMixedHistory + QList{in(3)}, {15, 6.5}},
        WalkCase{"exit beyond stock stops at zero, average kept",
                 kMixedHistory + QList{in(3), out(20)},
                 {0, 6.5}},
        WalkCase{"after an empty store the next cost is the average",
                 kMixedHistory + QList{in(3), out(20), in(2, 9)},
                 {2, 9}},
        WalkCase{"rounded to six decimals", {in(3, 1), in(3, 2), in(1, 1)}, {7, 1.428571}},
        WalkCase{"first exit leaves nothing", {out(5)}, {0, 0}},
        WalkCase{"cost 0 is no cost", {in(4, 10), in(4, 0)}, {8, 10}},
        WalkCase{"negative cost is no cost", {in(4, 10), in(4, -3)}, {8, 10}},
        WalkCase{"zero entry with a cost on an empty store sets it unrounded",
                 {in(0, 1.23456789)},
                 {0, 1.23456789}},
        WalkCase{"exit lands exactly on zero", {in(2.5, 4), out(2.5)}, {0, 4}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(StokValueService, RoundsHalvesAwayFromZero)
{
    EXPECT_DOUBLE_EQ(StokValueService::round6(1.0000005), 1.000001);
    EXPECT_DOUBLE_EQ(StokValueService::round6(-1.0000005), -1.000001);
    EXPECT_DOUBLE_EQ(StokValueService::round6(10.0 / 7.0), 1.428571);
}

TEST(StokValueService, EqualTimesGoInByIdWhateverTheReadOrder)
{
    StokHareket first = in(1, 10);
    first.id = 3;
    first.ts = 100;
    StokHareket second = in(1, 20);
    second.id = 7;
    second.ts = 100;
    StokHareket older = out(1);
    older.id = 9;
    older.ts = 50;
    // Passed in out of order on purpose. Id 9 is the highest but has the earliest time, so it
    // leads; 3 and 7 share a time and go by id.
    const QList<StokHareket> ordered = StokValueService::inTimeOrder({second, older, first});
    ASSERT_EQ(ordered.size(), 3);
    EXPECT_EQ(ordered[0].id, 9);
    EXPECT_EQ(ordered[1].id, 3);
    EXPECT_EQ(ordered[2].id, 7);
}

struct ReservationCase {
    double onHand;
    double planned;
    double requested;
    bool sufficient;
    // On hand less planned less requested, and negative when short: 10 - 4 - 6.5 = -0.5. Exactly 0
    // left still counts as sufficient.
    double left;
};

class StokRezervasyon : public ::testing::TestWithParam<ReservationCase> {};

TEST_P(StokRezervasyon, SufficientAtEquality)
{
    const ReservationCase& c = GetParam();
    const StokRezervasyonSonucu result =
        StokRezervasyonService::hesapla(c.requested, c.planned, c.onHand);
    EXPECT_EQ(result.onHand, c.onHand);
    EXPECT_EQ(result.plannedElsewhere, c.planned);
    EXPECT_EQ(result.requested, c.requested);
    EXPECT_EQ(result.yeterli(), c.sufficient);
    EXPECT_DOUBLE_EQ(result.kalan(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Cases, StokRezervasyon,
                         ::testing::Values(ReservationCase{10, 4, 6, true, 0},
                                           ReservationCase{10, 4, 6.5, false, -0.5},
                                           ReservationCase{0, 0, 0, true, 0},
                                           ReservationCase{3, 0, 2, true, 1}));

// Comparisons with NaN are false, so yeterli() has to be written such that a false comparison
// means short. Testing for "not less than" instead would report enough stock.
TEST(StokRezervasyonSonucu, NotANumberIsShort)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(StokRezervasyonService::hesapla(1, 0, nan).yeterli());
}

class StokValueLoad : public TestEnvironment {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    qint64 material(const QString& name)
    {
        return *db().stock().insertStokMalzeme(StokMalzeme(name)).id;
    }
    // Rows get their ids in the order of these calls, and that order decides between movements
    // with equal times.
    void move(qint64 id, qint64 ts, StokHareketTuru tur, double quantity,
              std::optional<double> cost = std::nullopt)
    {
        StokHareket movement(id, ts, tur, quantity, QString());
        movement.unitCost = cost;
        db().stock().insertStokHareket(movement);
    }
};

TEST_F(StokValueLoad, OneReadOfAllMatchesTheReadPerMaterial)
{
    const qint64 a = material(QStringLiteral("Çimento"));
    const qint64 b = material(QStringLiteral("Demir"));
    const qint64 empty = material(QStringLiteral("Kum"));
    // Same day: the exit stored first goes first, then the two entries in their order.
    move(a, 1000, StokHareketTuru::giris, 10, 5);
    move(a, 2000, StokHareketTuru::cikis, 12);
    move(a, 2000, StokHareketTuru::giris, 4, 9);
    move(a, 2000, StokHareketTuru::giris, 4, 3);
    move(b, 500, StokHareketTuru::giris, 3, 1);
    move(b, 400, StokHareketTuru::giris, 3, 2);
    move(b, 600, StokHareketTuru::giris, 1, 1);

    const QList<StokMalzeme> materials = db().stock().getStokMalzemeleri();
    // Has no id because it was never stored. It must be passed over, which is why three results
    // are expected below for four materials.
    StokMalzeme unsaved(QStringLiteral("Kayıtsız"));
    const QHash<qint64, StokValue> all = StokValueService::loadAll(materials + QList{unsaved});

    // The size also proves that the material without movements has an entry of its own: value()
    // would return an empty StokValue for an absent key too.
    EXPECT_EQ(all.size(), 3);
    // 10 at 5, then the exit of 12 empties the store, then 4 at 9 and 4 at 3 give (36 + 12) / 8 =
    // 6. Were the exit taken last, 6 would remain instead of 8.
    EXPECT_EQ(all.value(a), (StokValue{8, 6}));
    // 3 @2 first (earlier time), then 3 @1, then 1 @1.
    EXPECT_EQ(all.value(b), (StokValue{7, StokValueService::round6(10.0 / 7.0)}));
    EXPECT_EQ(all.value(empty), StokValue{});
    // The bulk read and the read per material must agree, so a change to the order or the
    // arithmetic of one has to reach the other.
    for (const qint64 id : {a, b, empty}) {
        EXPECT_EQ(all.value(id), StokValueService::loadForMalzeme(id)) << id;
    }
}

TEST_F(StokValueLoad, ReservationCountsOtherLiveProjectsOnly)
{
    const qint64 id = material(QStringLiteral("Çimento"));
    move(id, 1000, StokHareketTuru::giris, 10, 5);
    auto project = [&](ProjectStatus status) {
        Project p(QStringLiteral("Proje"), std::nullopt);
        p.status = status;
        return *db().projects().insertProject(p).id;
    };
    const qint64 current = project(ProjectStatus::aktif);
    const qint64 waiting = project(ProjectStatus::beklemede);
    const qint64 done = project(ProjectStatus::tamamlandi);
    // Each project plans 4 of the material. For the current project only the waiting one counts:
    // its own plan is left out by id and the finished one by status. That leaves 10 - 4 = 6, which
    // a request for 6 just fits and 6.5 exceeds.
    for (const qint64 p : {current, waiting, done}) {
        db().projects().insertProjeButceKalemi(
            ProjeButceKalemi(p, id, QStringLiteral("Çimento"), QString(), 4, 5));
    }
    const StokRezervasyonSonucu fits = StokRezervasyonService::load(id, current, 6);
    EXPECT_EQ(fits, (StokRezervasyonSonucu{10, 4, 6}));
    EXPECT_TRUE(fits.yeterli());
    EXPECT_FALSE(StokRezervasyonService::load(id, current, 6.5).yeterli());
    // Without a current project every live plan counts.
    EXPECT_EQ(StokRezervasyonService::load(id, std::nullopt, 1).plannedElsewhere, 8);
}

}  // namespace
