#include "operations/cash_analytics_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "utils/clock.h"

// Both views read every movement, paper and book of this machine: on a big firm more than a
// frame, so the reads and sums run on the reader, off the window's thread. Each read is
// started into a named future before its wait (GCC 12 destroys a lambda made inside a
// co_await twice). The moment is taken here, where the clock lives.
QCoro::Task<CashCrisisResult> CashAnalyticsOperations::crisis()
{
    QFuture<CashCrisisResult> reading = DatabaseHelper::instance().reader().run(
        [now = Clock::now()] { return NakitKrizService::load(now); });
    co_return co_await reading;
}

QCoro::Task<ParaNeredeSnapshot> CashAnalyticsOperations::paraNerede()
{
    QFuture<ParaNeredeSnapshot> reading = DatabaseHelper::instance().reader().run(
        [nowMs = Clock::nowMs()] { return ParaNeredeService::load(nowMs); });
    co_return co_await reading;
}

const QStringList& CashAnalyticsOperations::sourceTables()
{
    static const QStringList tables = {QStringLiteral("cari_hareketleri"),
                                       QStringLiteral("cash_books"), QStringLiteral("cash_entries"),
                                       QStringLiteral("cek_senet"), QStringLiteral("employees")};
    return tables;
}
