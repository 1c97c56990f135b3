/*
 * Checks four calculators that share no data: leave balance, latest performance review, next
 * maintenance date and cash projection. They are called as static functions on records built in
 * memory, and most take the current moment as an argument, for which kNow stands in throughout.
 * The small builders fill just the fields a calculation looks at. Expected dates are written as
 * distances from kNow, so a case can be checked by adding and subtracting days.
 */
#include <gtest/gtest.h>

#include "engine/bakim_takibi_service.h"
#include "engine/leave_engine.h"
#include "engine/nakit_kriz_service.h"
#include "engine/performance_engine.h"
#include "support/fake_clock.h"

namespace {

constexpr qint64 kDay = 86400000;
// The anniversary cases below depend on this being 31 March, and on its hour being earlier than
// that of startOn().
const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));

// 15:00 is later in the day than kNow, so comparing moments would complete a year one day too
// late.
qint64 startOn(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(15, 0)).toMSecsSinceEpoch();
}

// Both ends are dates written as yyyymmdd numbers and both count as leave: equal ends mean one
// day.
LeaveRecord leave(LeaveType type, qint64 from, qint64 to)
{
    LeaveRecord r;
    r.employeeId = 1;
    r.type = type;
    r.startYmd = from;
    r.endYmd = to;
    return r;
}

}  // namespace

// days is the entitlement expected for that many completed years.
struct TenureCase {
    qint64 start;
    int years;
    int days;
};

class LeaveTenureTest : public ::testing::TestWithParam<TenureCase> {};

TEST_P(LeaveTenureTest, CompletesAYearOnTheAnniversaryDay)
{
    const int years = LeaveEngine::tenureYears(GetParam().start, kNow);
    EXPECT_EQ(years, GetParam().years);
    EXPECT_EQ(LeaveEngine::entitlementFor(years), GetParam().days);
}

// A start one day after the anniversary misses the year: 1 April 2024 gives 0. The steps shown are
// 14 days from 1 year, still 14 at 4, 20 at 5 and 26 at 15. A start in the future gives 0 years,
// not a negative number.
INSTANTIATE_TEST_SUITE_P(Cases, LeaveTenureTest,
                         ::testing::Values(TenureCase{startOn(2024, 3, 31), 1, 14},
                                           TenureCase{startOn(2024, 4, 1), 0, 0},
                                           TenureCase{startOn(2020, 4, 1), 4, 14},
                                           TenureCase{startOn(2020, 3, 31), 5, 20},
                                           TenureCase{startOn(2010, 3, 31), 15, 26},
                                           TenureCase{startOn(2026, 1, 1), 0, 0}));

TEST(LeaveEngine, CountsOnlyAnnualLeaveAgainstTheEntitlement)
{
    const QList<LeaveRecord> records = {leave(LeaveType::yillik, 20250301, 20250310),
                                        leave(LeaveType::yillik, 20250315, 20250315),
                                        leave(LeaveType::raporlu, 20250320, 20250325),
                                        leave(LeaveType::mazeret, 20250326, 20250326)};
    // More than five years of service entitle to 20 days. 1 to 10 March is 10 days and 15 March
    // one more, so 11 are used and 9 remain; raporlu and mazeret do not count.
    const LeaveBalance balance = LeaveEngine::computeBalance(records, startOn(2020, 1, 1), kNow);
    EXPECT_EQ(balance.entitledDays, 20);
    EXPECT_EQ(balance.usedDays, 11);
    EXPECT_EQ(balance.remainingDays(), 9);

    // Without a start date nothing is entitled, so one day taken leaves -1; the balance is not
    // held at zero.
    const LeaveBalance noStart =
        LeaveEngine::computeBalance({leave(LeaveType::yillik, 20250301, 20250301)}, {}, kNow);
    EXPECT_EQ(noStart.remainingDays(), -1);
}

TEST(PerformanceEngine, LatestReviewIsTheGreatestQuarterAndTheFirstOfTies)
{
    const auto review = [](qint64 id, int year, int quarter) {
        PerformanceReview r;
        r.id = id;
        r.year = year;
        r.quarter = quarter;
        r.score = 3;
        return r;
    };
    // The year ranks before the quarter: going by the quarter alone, 2024/4 would win. The next
    // line swaps the two, so the position in the list cannot be what decides.
    EXPECT_EQ(PerformanceEngine::latestReview({review(1, 2025, 1), review(2, 2024, 4)})->id, 1);
    EXPECT_EQ(PerformanceEngine::latestReview({review(2, 2024, 4), review(1, 2025, 1)})->id, 1);
    // For the same quarter the earlier one in the list stays, so a later equal review must not
    // replace it.
    EXPECT_EQ(PerformanceEngine::latestReview({review(3, 2025, 2), review(4, 2025, 2)})->id, 3);
    EXPECT_FALSE(PerformanceEngine::latestReview({}).has_value());
}

namespace {

// period is in days. Creation is the one date that is not optional, which makes it the last resort
// for a starting point.
Ekipman ekipman(qint64 id, std::optional<qint64> period, std::optional<qint64> installed,
                qint64 created)
{
    Ekipman e;
    e.id = id;
    e.bakimPeriyoduGun = period;
    e.kurulumTarihi = installed;
    e.createdAt = created;
    return e;
}

ServisTalebi talep(std::optional<qint64> ekipmanId, ServisDurumu durum,
                   std::optional<qint64> completed)
{
    ServisTalebi t;
    t.ekipmanId = ekipmanId;
    t.durum = durum;
    t.tamamlanmaTs = completed;
    return t;
}

}  // namespace

TEST(BakimTakibi, CountsFromTheLatestInvoicedCompletionElseInstallationElseCreation)
{
    FakeClock clock(kNow);
    const qint64 now = kNow.toMSecsSinceEpoch();
    const Ekipman installed = ekipman(1, 90, now - 100 * kDay, now - 200 * kDay);
    // 90 days from the installation 100 days ago: due 10 days ago. The creation 200 days ago is
    // passed over.
    EXPECT_EQ(BakimTakibiService::nextDue(installed, {})->toMSecsSinceEpoch(), now - 10 * kDay);

    // None of these moves the date: the first has no completion time, the second has not reached
    // tamamlandi, the third belongs to other equipment.
    const QList<ServisTalebi> ignored = {talep(1, ServisDurumu::tamamlandi, std::nullopt),
                                         talep(1, ServisDurumu::sahaTamamlandi, now - kDay),
                                         talep(2, ServisDurumu::tamamlandi, now - kDay)};
    EXPECT_EQ(BakimTakibiService::nextDue(installed, ignored)->toMSecsSinceEpoch(),
              now - 10 * kDay);

    // The latest completion stands in the middle, so taking the first or the last of the list
    // would fail. 20 days ago plus 90 gives 70 days ahead.
    const QList<ServisTalebi> serviced = {talep(1, ServisDurumu::tamamlandi, now - 30 * kDay),
                                          talep(1, ServisDurumu::tamamlandi, now - 20 * kDay),
                                          talep(1, ServisDurumu::tamamlandi, now - 25 * kDay)};
    EXPECT_EQ(BakimTakibiService::nextDue(installed, serviced)->toMSecsSinceEpoch(),
              now + 70 * kDay);
    // Never installed, so the 30 days run from its creation.
    EXPECT_EQ(BakimTakibiService::nextDue(ekipman(3, 30, {}, now), {})->toMSecsSinceEpoch(),
              now + 30 * kDay);
    // Without a period nothing falls due, however old the installation is.
    EXPECT_FALSE(BakimTakibiService::nextDue(ekipman(4, {}, now - 900 * kDay, 0), {}));
}

TEST(BakimTakibi, ListsWhatIsDueAtNowOldestFirst)
{
    const qint64 now = kNow.toMSecsSinceEpoch();
    // Due dates relative to now are -3, -40, 0 and +1 days; number 5 has no period. Due exactly
    // now is included and tomorrow is not, and the oldest comes first: 2, 1, 3.
    const QList<BakimDurumu> due = BakimTakibiService::evaluate(
        {ekipman(1, 10, now - 13 * kDay, 0), ekipman(2, 10, now - 50 * kDay, 0),
         ekipman(3, 10, now - 10 * kDay, 0), ekipman(4, 10, now - 9 * kDay, 0),
         ekipman(5, {}, now - 90 * kDay, 0)},
        {}, now);
    ASSERT_EQ(due.size(), 3);
    EXPECT_EQ(due[0].ekipmanId, 2);
    EXPECT_EQ(due[1].ekipmanId, 1);
    EXPECT_EQ(due[2].ekipmanId, 3);
    EXPECT_EQ(due[2].dueDate, kNow);
}

namespace {

EmployeeRole personWithRole(qint64 id, const char* role)
{
    return {id, QString::fromUtf8(role)};
}

// An empty note is meaningful: the projection then supplies a label of its own.
CariHareket debt(qint64 personId, double amount, std::optional<qint64> due, const char* note = "")
{
    CariHareket h;
    h.employeeId = personId;
    h.tur = CariHareketTuru::borc;
    h.amount = amount;
    h.dueDate = due;
    h.note = QString::fromUtf8(note);
    return h;
}

}  // namespace

TEST(NakitKriz, ProjectsDatedDebtsAndPapersAndNamesTheFirstNegativeItem)
{
    const qint64 now = kNow.toMSecsSinceEpoch();
    const QList<EmployeeRole> persons = {
        personWithRole(1, "musteri"), personWithRole(2, "tedarikci"), personWithRole(3, "calisan")};
    // Same side and well within the horizon, so its type odeme is what keeps it out.
    CariHareket payment = debt(2, 999, now + kDay);
    payment.tur = CariHareketTuru::odeme;
    // Four entries drop out for their date or person: one overdue by a millisecond, one a
    // millisecond past the horizon, one of a calisan and one without a date. The 800 and the 700
    // go out to the tedarikci, and the 300 comes in from the musteri.
    const QList<CariHareket> hareketler = {debt(2, 800, now + 10 * kDay),
                                           debt(1, 300, now + 20 * kDay, "Hakediş"),
                                           debt(2, 50, now - 1),
                                           debt(2, 50, now + NakitKrizService::kHorizonMs + 1),
                                           debt(3, 5000, now + 2 * kDay),
                                           debt(2, 10, std::nullopt),
                                           payment,
                                           debt(2, 700, now + 30 * kDay)};
    CekSenet received;
    received.yon = CekSenetYon::alinan;
    received.tur = CekSenetTuru::senet;
    received.amount = 400;
    received.dueDate = now + 10 * kDay;
    // Differs from the first paper in status alone, so leaving it out shows that money already
    // collected is not projected again.
    CekSenet cashed = received;
    cashed.status = CekSenetDurumu::tahsilEdildi;

    const CashCrisisResult result =
        NakitKrizService::evaluate(hareketler, {received, cashed}, persons, 500, kNow);

    ASSERT_EQ(result.events.size(), 4);
    EXPECT_EQ(result.events[0].label, "Beklenen ödeme");
    EXPECT_EQ(result.events[1].label, "Tahsil edilecek senet");
    EXPECT_EQ(result.events[2].label, "Hakediş");
    // The opening balance plus one point per event: 500, then -300 after the 800, 100 after the
    // 400 received, 400 after the 300, and -300 after the 700.
    ASSERT_EQ(result.points.size(), 5);
    EXPECT_DOUBLE_EQ(result.points[1].balance, -300);
    EXPECT_DOUBLE_EQ(result.points[4].balance, -300);
    ASSERT_TRUE(result.crisisDate);
    // The balance is -300 twice, so the date tells that the first dip is reported. The 400
    // received at the same moment comes after the debt and does not prevent it.
    EXPECT_EQ(result.crisisDate->toMSecsSinceEpoch(), now + 10 * kDay);
    EXPECT_DOUBLE_EQ(*result.crisisBalance, -300);

    // Cash already below zero is today's crisis, not "no crisis".
    const CashCrisisResult negative = NakitKrizService::evaluate({}, {}, persons, -50, kNow);
    ASSERT_TRUE(negative.crisisDate);
    // There are no events here, so the crisis comes from the opening balance alone and is dated at
    // now.
    EXPECT_EQ(negative.crisisDate->toMSecsSinceEpoch(), now);
    EXPECT_TRUE(negative.isCrisisNow());
}
