#include "operations/irsaliye_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "operations/client_records.h"
#include "utils/app_error.h"

namespace {

TradeQueries& waybillQueries()
{
    return DatabaseHelper::instance().trade();
}

}  // namespace

QCoro::Task<QList<Irsaliye>> IrsaliyeOperations::irsaliyeler()
{
    // A big firm's years of waybills: more than a frame. Started into a named future before
    // the wait.
    QFuture<QList<Irsaliye>> reading =
        DatabaseHelper::instance().reader().run([] { return waybillQueries().getIrsaliyeler(); });
    co_return co_await reading;
}

QCoro::Task<QList<Project>> IrsaliyeOperations::projects()
{
    return ReaderReads::projects();
}

QCoro::Task<Irsaliye> IrsaliyeOperations::save(Irsaliye irsaliye)
{
    ClientRecords::requireWritable(kArea);
    if (irsaliye.employeeId <= 0) {
        throw StateError(QStringLiteral("İrsaliye için bir kişi seçilmeli."));
    }
    if (irsaliye.id) {
        waybillQueries().updateIrsaliye(irsaliye);
        co_return irsaliye;
    }
    co_return waybillQueries().insertIrsaliye(irsaliye);
}

QCoro::Task<Irsaliye> IrsaliyeOperations::toggleFaturalandi(Irsaliye irsaliye)
{
    ClientRecords::requireWritable(kArea);
    // The mark alone: what was changed elsewhere since the card was read stays.
    co_return waybillQueries().markIrsaliyeFaturalandi(irsaliye.id.value_or(0),
                                                       !irsaliye.faturalandi);
}

QCoro::Task<> IrsaliyeOperations::deleteIrsaliye(qint64 id)
{
    ClientRecords::requireWritable(kArea);
    waybillQueries().deleteIrsaliye(id);
    co_return;
}
