#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "data/task_result.h"
#include "operations/cash_analytics_operations.h"
#include "operations/dashboard_operations.h"
#include "operations/equipment_operations.h"
#include "operations/operations_fixture.h"
#include "operations/person_overview_operations.h"
#include "providers/app_state.h"
#include "support/fake_clock.h"
#include "support/reader_hold.h"

// A read that judges its rows by the time runs on the database reader: it judges them at the
// moment it was asked for, taken on the window's thread, and never reads the clock itself. The
// reader is held inside the read while the window's clock moves two months on; the read still
// answers for the moment it was asked at, and the next read for the new one.
namespace {

constexpr qint64 kDay = 86'400'000;
const qint64 kAsked = QDateTime(QDate(2025, 3, 10), QTime(9, 0)).toMSecsSinceEpoch();
const qint64 kLater = kAsked + 60 * kDay;

struct MomentRead {
    const char* name;
    // Stores what the read judges: one row falling due, or coming of age, ten days after
    // kAsked.
    std::function<void(qint64 customer)> store;
    // Reads and tells what the read judged, in a word.
    std::function<QCoro::Task<QString>(qint64 customer, AppState& state)> read;
    const char* atAsked;
    const char* atLater;
};

QCoro::Task<QString> dueIn30Days()
{
    const ParaNeredeSnapshot snapshot = co_await CashAnalyticsOperations::paraNerede();
    co_return QString::number(snapshot.dueIn30d);
}

QCoro::Task<QString> projectedEvents()
{
    const CashCrisisResult crisis = co_await CashAnalyticsOperations::crisis();
    co_return QString::number(crisis.events.size());
}

QCoro::Task<QString> maintenanceDue()
{
    const EquipmentOperations::Board board = co_await EquipmentOperations::board();
    co_return board.marks.value(*board.ekipmanlar.value(0).id).bakimZamani
        ? QStringLiteral("bakım zamanı")
        : QStringLiteral("henüz değil");
}

QCoro::Task<QString> suggested(AppState& state)
{
    const std::optional<Suggestion> suggestion = co_await DashboardOperations::suggestion(state);
    co_return suggestion ? suggestion->title : QStringLiteral("yok");
}

QCoro::Task<QString> dueThisWeek(qint64 customer)
{
    const CariSummary summary = co_await PersonOverviewOperations::cariSummary(customer);
    co_return QString::number(summary.dueThisWeek);
}

void debtDueIn(qint64 customer, qint64 days, double amount)
{
    CariHareket debt(customer, CariHareketTuru::borc, amount, QStringLiteral("Fatura"));
    debt.ts = kAsked - kDay;
    debt.dueDate = kAsked + days * kDay;
    DatabaseHelper::instance().cari().insertCariHareket(debt);
}

void PrintTo(const MomentRead& read, std::ostream* out)
{
    *out << read.name;
}

class ReadsAtTheirMomentTest : public OperationsFixture,
                               public ::testing::WithParamInterface<MomentRead> {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        state.reset();
        OperationsFixture::TearDown();
    }
    std::unique_ptr<AppState> state;
};

const MomentRead kReads[] = {
    {"the debts due within 30 days", [](qint64 customer) { debtDueIn(customer, 10, 1000); },
     [](qint64, AppState&) { return dueIn30Days(); }, "1000", "0"},
    {"the cash projection", [](qint64 customer) { debtDueIn(customer, 10, 1000); },
     [](qint64, AppState&) { return projectedEvents(); }, "1", "0"},
    {"a debt due this week", [](qint64 customer) { debtDueIn(customer, 3, 250); },
     [](qint64 customer, AppState&) { return dueThisWeek(customer); }, "250", "0"},
    {"an equipment's maintenance",
     [](qint64 customer) {
         Ekipman ekipman(customer, QStringLiteral("Kombi"));
         ekipman.bakimPeriyoduGun = 30;
         ekipman.kurulumTarihi = kAsked - 20 * kDay;
         ekipman.createdAt = kAsked - 20 * kDay;
         DatabaseHelper::instance().service().insertEkipman(ekipman);
     },
     [](qint64, AppState&) { return maintenanceDue(); }, "henüz değil", "bakım zamanı"},
    {"the dashboard's suggestion",
     [](qint64 customer) {
         DatabaseHelper::instance().trade().insertTeklif(Teklif(customer, 5000, kAsked - kDay));
     },
     [](qint64, AppState& state) { return suggested(state); }, "yok",
     "Bir teklif 14+ gündür beklemede"},
};

}  // namespace

TEST_P(ReadsAtTheirMomentTest, AReadJudgesItsRowsAtTheMomentItWasAskedFor)
{
    const MomentRead& c = GetParam();
    FakeClock clock(kAsked);
    const qint64 customer = person(QStringLiteral("Kaya Yapı"), QStringLiteral("musteri"));
    c.store(customer);

    std::optional<ReaderHold> hold(std::in_place, db().reader(), QStringLiteral("SELECT"));
    QCoro::Task<QString> reading = c.read(customer, *state);
    ASSERT_TRUE(hold->reached());
    clock.set(kLater);
    hold.reset();
    EXPECT_EQ(valueOf(std::move(reading)).toStdString(), c.atAsked);

    EXPECT_EQ(valueOf(c.read(customer, *state)).toStdString(), c.atLater);
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadsAtTheirMomentTest, ::testing::ValuesIn(kReads),
                         [](const ::testing::TestParamInfo<MomentRead>& info) {
                             return std::to_string(info.index);
                         });
