/*
 * Checks two summaries computed from small hand-made request lists: one splits labour and parts
 * revenue by technician and by customer, the other counts a technician's completions, on-time jobs
 * and repeat faults. The helpers build requests with a few fields set, the tests pass them to
 * evaluate() and compare the returned figures. Money goes in as decimal lira and comes back as
 * whole kuruş; times are epoch milliseconds. The tests share constants and helpers but no changing
 * state.
 */
#include <gtest/gtest.h>

#include "engine/servis_karlilik_service.h"
#include "engine/teknisyen_performans_service.h"

namespace {

constexpr qint64 kHour = 3600LL * 1000;
constexpr qint64 kDay = 24 * kHour;
constexpr qint64 kMarch1 = 1'772'323'200'000;  // 2026-03-01 00:00 UTC

// Labour is in lira while the summary answers in kuruş, so 500 here shows up as 50'000. The
// default status is the one that counts as billed; pass another to take the request out of the
// sums.
ServisTalebi billed(qint64 id, qint64 customer, std::optional<qint64> technician, double labour,
                    ServisDurumu durum = ServisDurumu::tamamlandi)
{
    ServisTalebi t(customer);
    t.id = id;
    t.teknisyenId = technician;
    t.iscilikUcreti = labour;
    t.durum = durum;
    return t;
}

TEST(ServisKarlilikService, LabourAndPartsAddUpForTheTechnicianAndTheCustomer)
{
    // Request 1 brings 500 for labour and 2 × 100 + 1 × 50 for parts: 50'000 + 25'000 = 75'000
    // kuruş, credited in full to technician 7 and again to customer 20. Request 99 is not in the
    // list, so its 5 × 10 must stay out of parcaGeliri.
    const ServisKarlilikOzet ozet = ServisKarlilikService::evaluate(
        {billed(1, 20, 7, 500)},
        {ServisParcaKullanimi(1, 100, 2, 100), ServisParcaKullanimi(1, 101, 1, 50),
         ServisParcaKullanimi(99, 100, 5, 10)});
    EXPECT_EQ(ozet.iscilikGeliri, 50'000);
    EXPECT_EQ(ozet.parcaGeliri, 25'000);
    EXPECT_EQ(ozet.servisSayisi, 1);
    EXPECT_EQ(ozet.teknisyenGeliri, (QList<GelirPayi>{{7, 75'000}}));
    EXPECT_EQ(ozet.musteriGeliri, (QList<GelirPayi>{{20, 75'000}}));
    EXPECT_EQ(ozet.ortalamaServisDegeri(), 75'000);
}

TEST(ServisKarlilikService, OnlyBilledRequestsCountAndOneWithoutTechnicianOnlyForItsCustomer)
{
    // Work finished in the field but not completed is not revenue yet. With nothing counted the
    // mean has a zero divisor and must come out as 0.
    const ServisKarlilikOzet fieldOnly =
        ServisKarlilikService::evaluate({billed(1, 20, 7, 500, ServisDurumu::sahaTamamlandi)}, {});
    EXPECT_EQ(fieldOnly.servisSayisi, 0);
    EXPECT_EQ(fieldOnly.ortalamaServisDegeri(), 0);
    EXPECT_TRUE(fieldOnly.musteriGeliri.isEmpty());

    const ServisKarlilikOzet ozet = ServisKarlilikService::evaluate(
        {billed(1, 20, std::nullopt, 300), billed(2, 21, 7, 100)}, {});
    EXPECT_EQ(ozet.servisSayisi, 2);
    // The 300 of request 1 has no technician to go to, so the technician shares add up to 10'000
    // and the customer shares to 40'000.
    EXPECT_EQ(ozet.teknisyenGeliri, (QList<GelirPayi>{{7, 10'000}}));
    EXPECT_EQ(ozet.musteriGeliri, (QList<GelirPayi>{{20, 30'000}, {21, 10'000}}));
}

TEST(ServisKarlilikService, EachPartLineIsRoundedOnceAndTheMeanHalvesAwayFromZero)
{
    // 1,5 × 10,17 = 15,255 → 15,26 per line; two lines 30,52, never 30,51.
    const ServisKarlilikOzet ozet = ServisKarlilikService::evaluate(
        {billed(1, 20, 7, 0), billed(2, 20, 7, 0.01)},
        {ServisParcaKullanimi(1, 1, 1.5, 10.17), ServisParcaKullanimi(1, 1, 1.5, 10.17)});
    // The labour of 0.01 on request 2 adds a single kuruş, which makes the sum odd so that the
    // mean of two requests falls exactly on a half.
    EXPECT_EQ(ozet.parcaGeliri, 3052);
    // (3052 + 1) / 2 = 1526,5 → 1527.
    EXPECT_EQ(ozet.ortalamaServisDegeri(), 1527);
}

TEST(ServisKarlilikService, SortedPutsTheLargestFirstAndKeepsTiesInOrder)
{
    // Both pairs of equal amounts must keep their input order (2 before 4, 1 before 3), so the
    // sort has to be a stable one.
    EXPECT_EQ(ServisKarlilikService::sorted({{1, 500}, {2, 900}, {3, 500}, {4, 900}}),
              (QList<GelirPayi>{{2, 900}, {4, 900}, {1, 500}, {3, 500}}));
}

// The customer is fixed because the performance result is keyed by technician. A repeat fault is
// matched through ekipman, so a job that needs one must be given it.
ServisTalebi done(qint64 id, qint64 technician, qint64 created, std::optional<qint64> completed,
                  ServisOnceligi oncelik = ServisOnceligi::normal,
                  std::optional<qint64> ekipman = std::nullopt)
{
    ServisTalebi t(20);
    t.id = id;
    t.teknisyenId = technician;
    t.durum = ServisDurumu::tamamlandi;
    t.olusturmaTs = created;
    t.tamamlanmaTs = completed;
    t.oncelik = oncelik;
    t.ekipmanId = ekipman;
    return t;
}

// Has no technician and no completion time, so it earns no record of its own; it serves as a
// possible repeat of a finished job on the same ekipman.
ServisTalebi opened(qint64 id, qint64 created, qint64 ekipman,
                    ServisDurumu durum = ServisDurumu::beklemede)
{
    ServisTalebi t(20);
    t.id = id;
    t.durum = durum;
    t.olusturmaTs = created;
    t.ekipmanId = ekipman;
    return t;
}

struct OnTimeCase {
    const char* name;
    ServisOnceligi oncelik;
    qint64 duration;
    int zamaninda;
};

class OnTimeTable : public ::testing::TestWithParam<OnTimeCase> {};

TEST_P(OnTimeTable, TheTargetItselfStillCounts)
{
    const auto result = TeknisyenPerformansService::evaluate(
        {done(1, 7, kMarch1, kMarch1 + GetParam().duration, GetParam().oncelik)});
    // value() gives a default record for a missing key, so expecting one completion also proves
    // that a zamaninda of 0 means late and not absent.
    EXPECT_EQ(result.value(7).tamamlanan, 1);
    EXPECT_EQ(result.value(7).zamaninda, GetParam().zamaninda);
}

// The limit is 2 hours for acil and 24 hours for normal, measured from creation to completion and
// inclusive: exactly 2 hours is on time, one millisecond more is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, OnTimeTable,
    ::testing::Values(OnTimeCase{"UrgentTwoHours", ServisOnceligi::acil, 2 * kHour, 1},
                      OnTimeCase{"UrgentOneMsLate", ServisOnceligi::acil, 2 * kHour + 1, 0},
                      OnTimeCase{"NormalDay", ServisOnceligi::normal, 24 * kHour, 1},
                      OnTimeCase{"NormalOneMsLate", ServisOnceligi::normal, 24 * kHour + 1, 0}),
    [](const ::testing::TestParamInfo<OnTimeCase>& info) { return std::string(info.param.name); });

struct RepeatCase {
    const char* name;
    // Milliseconds from the first job's completion to the second request's creation; a negative
    // value puts the second request before the completion.
    qint64 laterCreatedAfterCompletion;
    ServisDurumu laterDurum;
    int tekrarAriza;
};

class RepeatTable : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(RepeatTable, ANewRequestOnTheSameEquipmentWithinThirtyDays)
{
    const qint64 completed = kMarch1 + 10 * kHour;
    // The later request stands before the completed one in the list, so the result must not depend
    // on the input being in time order.
    const auto result = TeknisyenPerformansService::evaluate(
        {opened(2, completed + GetParam().laterCreatedAfterCompletion, 55, GetParam().laterDurum),
         done(1, 7, kMarch1, completed, ServisOnceligi::normal, 55),
         // Another piece's request never counts.
         opened(3, completed + kDay, 56)});
    EXPECT_EQ(result.value(7).tekrarAriza, GetParam().tekrarAriza);
}

// The window opens just after the completion and closes at 30 days inclusive: 0 ms does not count,
// 1 ms does, 30 days does, 31 days does not. Cancelling the later request does not undo the fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, RepeatTable,
    ::testing::Values(RepeatCase{"ExactlyThirtyDays", 30 * kDay, ServisDurumu::beklemede, 1},
                      RepeatCase{"ADayLater", 31 * kDay, ServisDurumu::beklemede, 0},
                      RepeatCase{"OneMsLater", 1, ServisDurumu::beklemede, 1},
                      RepeatCase{"AtTheCompletion", 0, ServisDurumu::beklemede, 0},
                      RepeatCase{"BeforeTheCompletion", -kHour, ServisDurumu::beklemede, 0},
                      RepeatCase{"CancelledStillCounts", kDay, ServisDurumu::iptal, 1}),
    [](const ::testing::TestParamInfo<RepeatCase>& info) { return std::string(info.param.name); });

TEST(TeknisyenPerformansService, TheThreeRequestTechniciansLine)
{
    // Two on time, one repeat; the durations average to 26 h 5 min.
    const qint64 h = kHour;
    // The durations are 2 h, 3 h and 73 h 15 min, together 78 h 15 min, a third of which is 26 h 5
    // min. Request 4 comes 3 hours after request 1 was completed on the same ekipman, which makes
    // the one repeat.
    const auto result = TeknisyenPerformansService::evaluate({
        done(1, 7, kMarch1, kMarch1 + 2 * h, ServisOnceligi::normal, 55),
        done(2, 7, kMarch1, kMarch1 + 3 * h),
        done(3, 7, kMarch1, kMarch1 + 73 * h + 15 * 60 * 1000),
        opened(4, kMarch1 + 5 * h, 55),
    });
    const TeknisyenPerformansOzet ozet = result.value(7);
    EXPECT_EQ(ozet.tamamlanan, 3);
    EXPECT_EQ(ozet.zamaninda, 2);
    EXPECT_EQ(ozet.tekrarAriza, 1);
    // 2 of 3 rounds to 67 and 1 of 3 to 33. The percent sign stands before the number, so a
    // filled-in "%67" has the same shape as a QString::arg marker and must not be replaced by a
    // later argument.
    EXPECT_EQ(ozet.satir(), QStringLiteral("%67 zamanında · %33 tekrar arıza · ~26s 5dk ortalama"));
}

TEST(TeknisyenPerformansService, DurationsReadLikeTheResponseTimeLabel)
{
    EXPECT_EQ(TeknisyenPerformansService::sureEtiketi(45 * 60), QStringLiteral("45dk"));
    // sureEtiketi takes seconds and drops those left over: 59 seconds past the fifth minute still
    // read as 5dk.
    EXPECT_EQ(TeknisyenPerformansService::sureEtiketi(26 * 3600 + 5 * 60 + 59),
              QStringLiteral("26s 5dk"));
    EXPECT_EQ(TeknisyenPerformansService::sureEtiketi(0), QStringLiteral("0dk"));
    // A figure put in first is never taken for a later place holder.
    TeknisyenPerformansOzet none;
    none.tamamlanan = 1;
    none.toplamSureMs = 60 * 1000;
    EXPECT_EQ(none.satir(), QStringLiteral("%0 zamanında · %0 tekrar arıza · ~1dk ortalama"));
}

TEST(TeknisyenPerformansService, ACompletionWithoutItsTimeAddsNoRecord)
{
    const auto result = TeknisyenPerformansService::evaluate(
        {done(1, 7, kMarch1, std::nullopt), done(2, 8, kMarch1, kMarch1 + kHour)});
    // Without a completion time there is no duration to add to the mean, so technician 7 gets no
    // entry at all instead of one with zeros.
    EXPECT_FALSE(result.contains(7));
    EXPECT_EQ(result.value(8).tamamlanan, 1);
}

}  // namespace
