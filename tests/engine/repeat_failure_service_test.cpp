/*
 * Pins down which completed service request RepeatFailureService::findRecentCompleted picks, with
 * done() building requests by their age before a fixed kNow and foundId() cutting the answer down
 * to its id.
 */
#include <gtest/gtest.h>

#include "engine/repeat_failure_service.h"

namespace {

constexpr qint64 kNow = 1'760'000'000'000;
constexpr qint64 kDay = 24LL * 3600 * 1000;

ServisTalebi done(qint64 id, std::optional<qint64> completedAgoMs,
                  ServisDurumu durum = ServisDurumu::tamamlandi)
{
    ServisTalebi talep;
    talep.id = id;
    talep.durum = durum;
    if (completedAgoMs) {
        talep.tamamlanmaTs = kNow - *completedAgoMs;
    }
    return talep;
}

std::optional<qint64> foundId(const QList<ServisTalebi>& requests,
                              std::optional<qint64> exclude = std::nullopt)
{
    const auto found = RepeatFailureService::findRecentCompleted(requests, exclude, kNow);
    return found ? found->id : std::nullopt;
}

TEST(RepeatFailureService, ThirtyDaysIsTheLastDayThatCounts)
{
    EXPECT_EQ(foundId({done(1, 30 * kDay)}), 1);
    // One millisecond past 30 days is already too old.
    EXPECT_EQ(foundId({done(1, 30 * kDay + 1)}), std::nullopt);
}

TEST(RepeatFailureService, OnlyABilledCompletionOtherThanTheEditedRequestCounts)
{
    EXPECT_EQ(foundId({done(1, kDay, ServisDurumu::sahaTamamlandi)}), std::nullopt);
    EXPECT_EQ(foundId({done(1, std::nullopt)}), std::nullopt);
    EXPECT_EQ(foundId({done(1, kDay, ServisDurumu::iptal)}), std::nullopt);
    EXPECT_EQ(foundId({done(1, kDay)}, 1), std::nullopt);
    // Request 1 is newer but excluded, so the search goes on to request 2.
    EXPECT_EQ(foundId({done(1, kDay), done(2, 2 * kDay)}, 1), 2);
}

TEST(RepeatFailureService, TheLatestCompletionWinsAndTheFirstOnATie)
{
    // Ages of 5, 1 and 3 days put the latest in the middle, so taking the first or the last entry
    // would fail.
    EXPECT_EQ(foundId({done(1, 5 * kDay), done(2, kDay), done(3, 3 * kDay)}), 2);
    EXPECT_EQ(foundId({done(4, kDay), done(5, kDay)}), 4);
}

}  // namespace
