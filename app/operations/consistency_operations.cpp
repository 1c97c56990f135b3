#include "operations/consistency_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include "db/database_helper.h"

// A big firm's cash table is read whole, so the scan runs on the reader; started into a named
// future before its wait (GCC 12 destroys a lambda made inside a co_await twice).
QCoro::Task<QList<ConsistencyIssue>> ConsistencyOperations::scan()
{
    QFuture<QList<ConsistencyIssue>> reading =
        DatabaseHelper::instance().reader().run([] { return ConsistencyCheckService::runAll(); });
    co_return co_await reading;
}

QCoro::Task<bool> ConsistencyOperations::fix(ConsistencyFix fix)
{
    co_return ConsistencyCheckService::applyFix(fix);
}

const QStringList& ConsistencyOperations::sourceTables()
{
    static const QStringList tables = {QStringLiteral("alis_faturalari"),
                                       QStringLiteral("cari_hareketleri"),
                                       QStringLiteral("cash_entries"), QStringLiteral("employees")};
    return tables;
}
