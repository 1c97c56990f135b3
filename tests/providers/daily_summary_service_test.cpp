/*
 * Checks the text of the daily summary and the way its data is read. The text tests pass values
 * straight to DailySummaryService::buildText and compare the lines it writes, including those it
 * drops when there is nothing to say. The read tests call DailySummaryService::build on a loaded
 * AppState while the database's reader is kept busy, to show that the day's reads wait their turn
 * there and leave the event loop running.
 */
#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QCoroTask>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "providers/daily_summary_service.h"
#include "support/event_loop_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

namespace {

const QDateTime kNow(QDate(2025, 3, 31), QTime(10, 0));

Employee worker()
{
    return Employee(QStringLiteral("Ali"), QStringLiteral("calisan"));
}

// The same employee id goes into every row, yet three such rows are reported as three people: the
// summary counts rows and does not look for repeated ids.
AttendanceEntry row(AttendanceStatus status)
{
    AttendanceEntry e;
    e.employeeId = 1;
    e.ymd = 20250331;
    e.status = status;
    return e;
}

CashEntry cash(double amount, bool income)
{
    CashEntry e;
    e.amount = amount;
    e.isIncome = income;
    return e;
}

}  // namespace

// The numbers 1 and 2 are the expired and soon expiring documents; the task lists are the
// completed one and the two pending. Three workers less two rows leaves one not entered. Expenses
// of 1000 + 250.5 equal the income, and a net of zero carries a plus sign. The company name is
// trimmed.
TEST(DailySummaryText, ThreeWorkersTwoRowsAndEqualMoneyInAndOut)
{
    const QString text = DailySummaryService::buildText(
        QStringLiteral("  Yıldız İnşaat "), kNow, 1, 2, {TaskItem{}}, {TaskItem{}, TaskItem{}},
        {row(AttendanceStatus::tamGun), row(AttendanceStatus::izinli)},
        {cash(1250.5, true), cash(1000, false), cash(250.5, false)},
        {worker(), worker(), worker()});
    EXPECT_EQ(text, QStringLiteral(
                        "📋 Orvanta Günlük Özet — 31 Mart 2025\n"
                        "Yıldız İnşaat\n"
                        "\n"
                        "👷 Puantaj: 2 kişi işlendi (1 tam gün, 1 izinli) · 1 kişi henüz işlenmedi\n"
                        "💰 Kasa: +₺1.250,50 gelir, \u2212₺1.250,50 gider (net +₺0,00)\n"
                        "📅 Ajanda: bugün 1 görev tamamlandı, 2 görev bekliyor\n"
                        "📄 Belgeler: 1 belgenin süresi doldu, 2 belge yakında dolacak\n"
                        "\n"
                        "Orvanta ile oluşturuldu"));
}

// A blank company name loses its line, as do empty tasks and zero documents. The attendance line
// goes too, even though a row exists, because there are no workers. Cash is the exception: it says
// that nothing moved.
TEST(DailySummaryText, QuietDayWithoutWorkersOrCompany)
{
    const QString text = DailySummaryService::buildText(QStringLiteral("   "), kNow, 0, 0, {}, {},
                                                        {row(AttendanceStatus::gelmedi)}, {}, {});
    EXPECT_EQ(text, QStringLiteral("📋 Orvanta Günlük Özet — 31 Mart 2025\n"
                                   "\n"
                                   "💰 Kasa: bugün hareket yok\n"
                                   "\n"
                                   "Orvanta ile oluşturuldu"));
}

TEST(DailySummaryText, NobodyEnteredYetAndMoreRowsThanWorkersAndANegativeNet)
{
    const QString waiting = DailySummaryService::buildText(
        {}, kNow, 0, 0, {}, {}, {}, {cash(100, false)}, {worker(), worker()});
    EXPECT_TRUE(waiting.contains(
        QStringLiteral("👷 Puantaj: bugün henüz kimse işlenmedi (2 çalışan bekliyor)\n")));
    EXPECT_TRUE(waiting.contains(
        QStringLiteral("💰 Kasa: +₺0,00 gelir, \u2212₺100,00 gider (net -₺100,00)\n")));

    // Three rows against one worker would leave -2 not entered. The expected line ends right after
    // the bracket, so no such remainder may be printed. The two raporlu rows are merged although
    // another status stands between them.
    const QString surplus = DailySummaryService::buildText(
        {}, kNow, 0, 0, {}, {},
        {row(AttendanceStatus::raporlu), row(AttendanceStatus::resmiTatil),
         row(AttendanceStatus::raporlu)},
        {}, {worker()});
    EXPECT_TRUE(
        surplus.contains(QStringLiteral("👷 Puantaj: 3 kişi işlendi (2 raporlu, 1 resmi tatil)\n")));
}

// By the general Unicode rule a capital İ is lowered to an i followed by a combining dot, which
// looks right but would not equal these literals.
TEST(DailySummaryText, StatusWordsAreLowerCaseWithAPlainI)
{
    EXPECT_EQ(DailySummaryService::statusWord(AttendanceStatus::izinli), QStringLiteral("izinli"));
    EXPECT_EQ(DailySummaryService::statusWord(AttendanceStatus::haftaTatili),
              QStringLiteral("hafta tatili"));
    EXPECT_EQ(DailySummaryService::statusWord(AttendanceStatus::yarimGun),
              QStringLiteral("yarım gün"));
}

namespace {

// Something of today stored while the reader is busy with another read, and the summary's line
// that shows it: read on the reader, the day's reads see it.
struct StoredMeanwhile {
    const char* name;
    std::function<void(DatabaseHelper&, qint64 workerId)> store;
    const char* line;
};

class DailySummaryReadTest : public TestEnvironment,
                             public ::testing::WithParamInterface<StoredMeanwhile> {
protected:
    // The worker is stored before the state is loaded, so the state already knows him when the
    // summary is built.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        clock = std::make_unique<FakeClock>(kNow);
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        workerId = *DatabaseHelper::instance().persons().insertEmployee(worker()).id;
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
    }
    void TearDown() override
    {
        state.reset();
        DataRepository::setInstance(nullptr);
        clock.reset();
        TestEnvironment::TearDown();
    }

    std::unique_ptr<FakeClock> clock;
    std::unique_ptr<AppState> state;
    qint64 workerId = 0;
};

// The first job holds the reader until the semaphore is released, so the reads of build have to
// queue behind it. The row is stored in that gap and must show up in the text; a read made earlier
// on the calling thread would have missed it.
TEST_P(DailySummaryReadTest, ReadsTheDayOnTheReaderWhileTheLoopRuns)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    QSemaphore release;
    QFuture<int> holder = db.reader().run([&release] {
        release.acquire();
        return 0;
    });
    const int readsBefore = db.reader().readCount();

    EventLoopProbe probe;
    QCoro::Task<QString> building = DailySummaryService::build(*state);
    // The probe's ticks need a running event loop, so ten of them show that build has not blocked
    // this thread.
    ASSERT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
    EXPECT_FALSE(building.isReady());
    // The count has risen although the summary is not ready: build has handed work to the reader
    // and is waiting for it.
    EXPECT_GT(db.reader().readCount(), readsBefore);
    GetParam().store(db, workerId);

    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&building] { return building.isReady(); }, 10000));
    const QString text = QCoro::waitFor(std::move(building));
    EXPECT_TRUE(text.contains(QString::fromUtf8(GetParam().line))) << text.toStdString();
}

// Each case stores one thing dated on kNow's day and expects the fragment it adds. A fragment may
// stop before the end of its line, since the test only looks for it inside the text.
INSTANTIATE_TEST_SUITE_P(
    Today, DailySummaryReadTest,
    ::testing::Values(StoredMeanwhile{"Task",
                                      [](DatabaseHelper& db, qint64) {
                                          db.tasks().insertTask(TaskItem(QStringLiteral("Keşif"),
                                                                         kNow.toMSecsSinceEpoch()));
                                      },
                                      "📅 Ajanda: bugün 1 görev bekliyor"},
                      StoredMeanwhile{"Cash",
                                      [](DatabaseHelper& db, qint64) {
                                          const qint64 book = db.cash().insertCashBook(
                                              CashBook(QStringLiteral("Kasa")));
                                          CashEntry entry(book, 500, true,
                                                          QStringLiteral("Tahsilat"));
                                          entry.ts = kNow.toMSecsSinceEpoch();
                                          db.cash().insertCash(entry);
                                      },
                                      "💰 Kasa: +₺500,00 gelir"},
                      StoredMeanwhile{"Attendance",
                                      [](DatabaseHelper& db, qint64 workerId) {
                                          db.persons().setAttendance(AttendanceEntry(
                                              workerId, AttendanceEntry::ymdOf(2025, 3, 31),
                                              AttendanceStatus::tamGun));
                                      },
                                      "👷 Puantaj: 1 kişi işlendi (1 tam gün)"}),
    [](const ::testing::TestParamInfo<StoredMeanwhile>& info) {
        return std::string(info.param.name);
    });

}  // namespace
