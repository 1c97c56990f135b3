/*
 * Checks the level and sentence that tell how long a service request has been open. evaluate()
 * takes no time argument, so each test sets up a FakeClock before calling it and expresses the
 * time as an offset from kCreated. A table covers the limits for both priorities; two more tests
 * cover which statuses have a level and what a changed priority does.
 */
#include <gtest/gtest.h>

#include "engine/sla_service.h"
#include "models/servis_talebi.h"
#include "support/fake_clock.h"

namespace {

constexpr qint64 kCreated = 1'750'000'000'000;

qint64 secs(int hours, int minutes, int seconds)
{
    // The result is in milliseconds. Widening hours first keeps the whole calculation in 64 bits;
    // in int it would overflow from about 597 hours.
    return (qint64(hours) * 3600 + minutes * 60 + seconds) * 1000;
}

struct SlaCase {
    const char* name;
    ServisOnceligi oncelik;
    qint64 elapsedMs;
    SlaLevel level;
    const char* sentence;
};

class SlaServiceTest : public ::testing::TestWithParam<SlaCase> {};

TEST_P(SlaServiceTest, LevelAndSentenceFollowTheTimeOpen)
{
    const SlaCase& c = GetParam();
    ServisTalebi talep;
    talep.olusturmaTs = kCreated;
    talep.oncelik = c.oncelik;
    const FakeClock clock(kCreated + c.elapsedMs);
    const std::optional<SlaStatus> status = SlaService::evaluate(talep);
    // Fatal, because the lines below dereference the optional.
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->level, c.level);
    EXPECT_EQ(status->sentence(), QString::fromUtf8(c.sentence));
}

// acil turns yellow at 1 h 30 min and red at exactly 2 h; normal turns yellow at 18 h and is red
// at 26 h 5 min. Levels compare milliseconds, while the sentence drops unfinished minutes: 1 ms
// short of 2 h is still yellow and reads 1s 59dk. A creation time in the future counts as no time
// elapsed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SlaServiceTest,
    ::testing::Values(SlaCase{"UrgentJustBeforeWarning", ServisOnceligi::acil, secs(1, 29, 59),
                              SlaLevel::yesil, "Açık kaldığı süre: 1s 29dk"},
                      SlaCase{"UrgentAtWarning", ServisOnceligi::acil, secs(1, 30, 0),
                              SlaLevel::sari, "Açık kaldığı süre: 1s 30dk"},
                      SlaCase{"UrgentAtTarget", ServisOnceligi::acil, secs(2, 0, 0),
                              SlaLevel::kirmizi, "SLA İHLALİ — 2s 0dk geçti"},
                      // A fraction of a second short of the target is still under it.
                      SlaCase{"UrgentJustUnderTarget", ServisOnceligi::acil, secs(2, 0, 0) - 1,
                              SlaLevel::sari, "Açık kaldığı süre: 1s 59dk"},
                      SlaCase{"NormalBeforeWarning", ServisOnceligi::normal, secs(17, 59, 0),
                              SlaLevel::yesil, "Açık kaldığı süre: 17s 59dk"},
                      SlaCase{"NormalAtWarning", ServisOnceligi::normal, secs(18, 0, 0),
                              SlaLevel::sari, "Açık kaldığı süre: 18s 0dk"},
                      SlaCase{"NormalPastADay", ServisOnceligi::normal, secs(26, 5, 0),
                              SlaLevel::kirmizi, "SLA İHLALİ — 26s 5dk geçti"},
                      SlaCase{"UnderAnHour", ServisOnceligi::normal, secs(0, 59, 59),
                              SlaLevel::yesil, "Açık kaldığı süre: 59dk"},
                      SlaCase{"UnderAMinute", ServisOnceligi::acil, secs(0, 0, 59), SlaLevel::yesil,
                              "Açık kaldığı süre: 0dk"},
                      SlaCase{"CreatedInTheFuture", ServisOnceligi::acil, -secs(3, 0, 0),
                              SlaLevel::yesil, "Açık kaldığı süre: 0dk"}),
    [](const ::testing::TestParamInfo<SlaCase>& info) { return std::string(info.param.name); });

TEST(SlaServiceStates, OnlyRequestsStillWaitingOnTheFirmHaveOne)
{
    // 500 hours lie far beyond both limits, so a missing result can come only from the status and
    // not from a short wait.
    const FakeClock clock(kCreated + secs(500, 0, 0));
    for (int i = 0; i < kServisDurumuCount; ++i) {
        ServisTalebi talep;
        talep.olusturmaTs = kCreated;
        // The cast relies on the statuses being numbered from 0 without gaps up to
        // kServisDurumuCount.
        talep.durum = ServisDurumu(i);
        const bool open = talep.durum == ServisDurumu::beklemede ||
                          talep.durum == ServisDurumu::atandi ||
                          talep.durum == ServisDurumu::devamEdiyor;
        EXPECT_EQ(SlaService::evaluate(talep).has_value(), open) << i;
    }
}

TEST(SlaServiceStates, APriorityRaisedLaterCountsFromCreation)
{
    ServisTalebi talep;
    talep.olusturmaTs = kCreated;
    const FakeClock clock(kCreated + secs(3, 0, 0));
    // Three hours are below the 18 of a normal request but above the 2 of an urgent one. Raising
    // the priority restarts nothing, so the same request goes straight from green to red.
    EXPECT_EQ(SlaService::evaluate(talep)->level, SlaLevel::yesil);
    talep.oncelik = ServisOnceligi::acil;
    EXPECT_EQ(SlaService::evaluate(talep)->level, SlaLevel::kirmizi);
}

}  // namespace
