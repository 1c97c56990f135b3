#include <QSemaphore>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <QCoroTask>

#include "operations/agenda_operations.h"
#include "operations/dashboard_operations.h"
#include "operations/operations_fixture.h"
#include "operations/satis_operations.h"
#include "support/event_loop_probe.h"

// The reads that sum or walk a big firm's tables run on the database reader, off the window's
// thread: while the reader is busy with something else they wait, and the event loop runs on.
namespace {

struct ReaderRead {
    const char* name;
    std::function<QCoro::Task<int>()> read;
};

class ReaderReadsTest : public OperationsFixture,
                        public ::testing::WithParamInterface<ReaderRead> {};

TEST_P(ReaderReadsTest, WaitsForTheReaderWhileTheLoopRunsAndThenGivesWhatItRead)
{
    const qint64 customer = person(QStringLiteral("Veli Demir"), QStringLiteral("musteri"));
    db().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kablo")));
    db().documents().insertDocument(DocumentRecord(
        QStringLiteral("İSG"), QStringLiteral("/yok.pdf"), QStringLiteral("İSG Eğitimi"),
        QStringLiteral("x.pdf"), QString(), 1, std::nullopt, 1'900'000'000'000, customer));
    QSemaphore release;
    QFuture<int> holder = db().reader().run([&release] {
        release.acquire();
        return 0;
    });
    const int readsBefore = db().reader().readCount();

    EventLoopProbe probe;
    QCoro::Task<int> reading = GetParam().read();
    ASSERT_TRUE(QTest::qWaitFor([&probe] { return probe.ticks() >= 10; }));
    EXPECT_FALSE(reading.isReady());
    EXPECT_GT(db().reader().readCount(), readsBefore);

    release.release();
    ASSERT_TRUE(QTest::qWaitFor([&reading] { return reading.isReady(); }, 10000));
    EXPECT_EQ(QCoro::waitFor(std::move(reading)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ReaderReadsTest,
    ::testing::Values(ReaderRead{"AgendaBoard",
                                 []() -> QCoro::Task<int> {
                                     co_return int(
                                         (co_await AgendaOperations::board()).documents().size());
                                 }},
                      ReaderRead{"SatisShelf",
                                 []() -> QCoro::Task<int> {
                                     co_return int(
                                         (co_await SatisOperations::shelf()).materials.size());
                                 }}),
    [](const ::testing::TestParamInfo<ReaderRead>& info) { return std::string(info.param.name); });

}  // namespace
