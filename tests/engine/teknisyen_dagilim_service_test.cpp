/*
 * Checks how service requests are spread over one day: into a list for each technician, or into
 * the list of today's requests that have none. Requests are built in memory and passed to
 * TeknisyenDagilimService::evaluate together with a fixed reference time, so the results don't
 * depend on the day the tests run. The table covers status, planned time and technician in
 * combination; the two tests after it cover separate technicians and the edges of the day.
 */
#include <gtest/gtest.h>

#include "engine/teknisyen_dagilim_service.h"

namespace {

// Noon of a day, local time: "today" for every case.
const QDateTime kToday(QDate(2026, 3, 10), QTime(12, 0));
constexpr qint64 kUsta = 7;
constexpr qint64 kCustomerAsTechnician = 8;

qint64 todayAt(int hour, int minute)
{
    return QDateTime(kToday.date(), QTime(hour, minute)).toMSecsSinceEpoch();
}

struct DagilimRequest {
    qint64 id;
    ServisDurumu durum;
    std::optional<qint64> teknisyenId;
    std::optional<qint64> planlanmaTs;
};

ServisTalebi talep(const DagilimRequest& r)
{
    ServisTalebi t(1);
    t.id = r.id;
    t.durum = r.durum;
    t.teknisyenId = r.teknisyenId;
    t.planlanmaTs = r.planlanmaTs;
    return t;
}

// Keeps the order of the list, so the comparisons check sorting too. A request without an id would
// show up as 0.
QList<qint64> idsOf(const QList<ServisTalebi>& talepler)
{
    QList<qint64> ids;
    for (const ServisTalebi& t : talepler) {
        ids.append(t.id.value_or(0));
    }
    return ids;
}

// Where each request lands: in the technician's card (in that order), under the amber box, or
// nowhere.
struct DagilimCase {
    // Becomes the GoogleTest case name, so it may hold letters and digits without blanks and must
    // be unique in the table.
    const char* name;
    QList<DagilimRequest> requests;
    // Planned requests come first by time, and unplanned active ones follow. Equal times keep the
    // input order: 9:00, 8:30, 9:00 with ids 1, 2, 3 gives 2, 1, 3.
    QList<qint64> ustaIsleri;
    // Stays in input order and isn't sorted by time: a request for 10:00 given first stands before
    // one for 8:00. A request with neither technician nor planned time doesn't appear.
    QList<qint64> atanmamis;
};

class DagilimTable : public ::testing::TestWithParam<DagilimCase> {};

TEST_P(DagilimTable, PlacesEachRequest)
{
    QList<ServisTalebi> input;
    for (const DagilimRequest& r : GetParam().requests) {
        input.append(talep(r));
    }
    const TeknisyenDagilimOzet ozet = TeknisyenDagilimService::evaluate(input, kToday);
    // value() gives an empty list for a technician without an entry, so the cases that place
    // nothing need no separate check.
    EXPECT_EQ(idsOf(ozet.teknisyenIsleri.value(kUsta)), GetParam().ustaIsleri);
    EXPECT_EQ(idsOf(ozet.atanmamisBugun), GetParam().atanmamis);
}

using D = ServisDurumu;
// Moves by 24 hours rather than by a calendar day. Starting at 14:00, even an hour's clock change
// still lands in the neighbouring day.
const qint64 kTomorrow = todayAt(14, 0) + 24LL * 3600 * 1000;
const qint64 kYesterday = todayAt(14, 0) - 24LL * 3600 * 1000;

// An unplanned request gets into the card by its status: atandi, devamEdiyor and sahaTamamlandi
// count as active, beklemede does not. With a time today, beklemede does count, as the amber box
// case shows. Finished and cancelled requests are dropped even when planned for today.
INSTANTIATE_TEST_SUITE_P(
    Cases, DagilimTable,
    ::testing::Values(
        DagilimCase{"PlannedTodayInTheCard", {{1, D::atandi, kUsta, todayAt(14, 0)}}, {1}, {}},
        DagilimCase{"TomorrowAndYesterdayNowhere",
                    {{1, D::atandi, kUsta, kTomorrow},
                     {2, D::atandi, kUsta, kYesterday},
                     {3, D::beklemede, std::nullopt, kTomorrow}},
                    {},
                    {}},
        DagilimCase{"UnplannedActiveAfterThePlanned",
                    {{1, D::atandi, kUsta, std::nullopt},
                     {2, D::devamEdiyor, kUsta, todayAt(16, 0)},
                     {3, D::sahaTamamlandi, kUsta, std::nullopt}},
                    {2, 1, 3},
                    {}},
        DagilimCase{"UnplannedWaitingNowhere", {{1, D::beklemede, kUsta, std::nullopt}}, {}, {}},
        DagilimCase{"EarlierTimeFirst",
                    {{1, D::atandi, kUsta, todayAt(9, 0)},
                     {2, D::atandi, kUsta, todayAt(8, 30)},
                     {3, D::atandi, kUsta, todayAt(9, 0)}},
                    {2, 1, 3},
                    {}},
        DagilimCase{"TodayWithoutTechnicianInTheAmberBox",
                    {{1, D::beklemede, std::nullopt, todayAt(10, 0)},
                     {2, D::atandi, std::nullopt, std::nullopt},
                     {3, D::beklemede, std::nullopt, todayAt(8, 0)}},
                    {},
                    {1, 3}},
        DagilimCase{"ClosedOnesNowhere",
                    {{1, D::tamamlandi, kUsta, todayAt(10, 0)},
                     {2, D::iptal, std::nullopt, todayAt(10, 0)},
                     {3, D::tamamlandi, kUsta, std::nullopt}},
                    {},
                    {}}),
    [](const ::testing::TestParamInfo<DagilimCase>& info) { return std::string(info.param.name); });

TEST(TeknisyenDagilimService, ARequestOfSomeoneElseIsKeptUnderThatId)
{
    // The screen shows workers only; the evaluation still keeps the customer's list apart.
    const TeknisyenDagilimOzet ozet = TeknisyenDagilimService::evaluate(
        {talep({1, D::atandi, kCustomerAsTechnician, todayAt(11, 0)}),
         talep({2, D::atandi, kUsta, todayAt(11, 0)})},
        kToday);
    EXPECT_EQ(idsOf(ozet.teknisyenIsleri.value(kCustomerAsTechnician)), QList<qint64>{1});
    EXPECT_EQ(idsOf(ozet.teknisyenIsleri.value(kUsta)), QList<qint64>{2});
}

// The day runs from midnight inclusive to the millisecond before the next one: request 2 is one
// millisecond too early, request 3 falls on the last millisecond. The upper bound assumes that
// this local day has 24 hours.
TEST(TeknisyenDagilimService, TodayIsTheReferenceTimesLocalDayToTheMinute)
{
    const qint64 midnight = QDateTime(kToday.date(), QTime(0, 0)).toMSecsSinceEpoch();
    const TeknisyenDagilimOzet ozet = TeknisyenDagilimService::evaluate(
        {talep({1, D::beklemede, std::nullopt, midnight}),
         talep({2, D::beklemede, std::nullopt, midnight - 1}),
         talep({3, D::beklemede, std::nullopt, midnight + 24LL * 3600 * 1000 - 1})},
        kToday);
    EXPECT_EQ(idsOf(ozet.atanmamisBugun), (QList<qint64>{1, 3}));
}

}  // namespace
