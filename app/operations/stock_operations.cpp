/*
 * Serves the stock screens as coroutines over this machine's database. Single-material reads and
 * all writes run at once on the calling thread, while the two larger reads go to the database
 * reader and the label sheet to a worker. The overview path connects the value cache to the change
 * hub, takes the open count and the cache stamp, and passes both into the reader, where the cache
 * turns the materials just read into balances and values. That order matters, since the cache gets
 * the count and the stamp as they were before the read.
 */
#include "operations/stock_operations.h"

#include <exception>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "engine/stok_value_cache.h"
#include "engine/stok_value_service.h"
#include "services/barcode_label_service.h"
#include "services/worker_task.h"

namespace {

// Looked up again on each call, since the lambdas handed to the reader call it too, from inside
// the reader's run.
StockQueries& stockQueries()
{
    return DatabaseHelper::instance().stock();
}

// Tells the valuation cache that movements changed, or a material (its critical level decides
// which balances the stamps sum afresh); once, for the whole run.
void watchMovements()
{
    // A function-local static is initialised a single time, even with concurrent first calls, so
    // repeated overviews do not stack up connections. The hub is also the connection's context
    // object, which ends the connection when the hub is destroyed.
    static const bool watching = [] {
        DataChangeHub& hub = DatabaseHelper::instance().changes();
        QObject::connect(&hub, &DataChangeHub::changed, &hub, [](const QStringList& tables) {
            if (tables.contains(QLatin1String("stok_hareketleri")) ||
                tables.contains(QLatin1String("stok_malzemeleri"))) {
                StokValueCache::instance().markStale();
            }
        });
        return true;
    }();
    Q_UNUSED(watching);
}

}  // namespace

QCoro::Task<StockOperations::Overview> StockOperations::overview()
{
    watchMovements();
    DatabaseHelper& helper = DatabaseHelper::instance();
    // Opened first, so that the count is that of the file the read will see (after a restore
    // the owner opens it again on the first access).
    helper.database();
    const int openCount = helper.openCount();
    // Before the read's snapshot: a movement announced after it is looked for again next time.
    const quint64 stamp = StokValueCache::instance().stamp();
    // Two plain numbers are captured by value, so the reader's run touches nothing in this
    // coroutine's frame.
    QFuture<Overview> reading = helper.reader().run([openCount, stamp] {
        Overview overview;
        overview.materials = stockQueries().getStokMalzemeleri();
        // Valued inside the same run as the material read, so the balances and values belong to
        // the list returned beside them.
        StokValueCache::Snapshot snapshot =
            StokValueCache::instance().valuesFor(overview.materials, openCount, stamp);
        overview.balances = std::move(snapshot.balances);
        overview.values = std::move(snapshot.values);
        return overview;
    });
    co_return co_await reading;
}

QCoro::Task<std::optional<StokMalzeme>> StockOperations::malzeme(qint64 id)
{
    co_return stockQueries().getStokMalzeme(id);
}

QCoro::Task<std::optional<StokMalzeme>> StockOperations::byBarkod(QString code)
{
    co_return stockQueries().getStokMalzemeByBarkod(code);
}

QCoro::Task<StockOperations::MaterialPage> StockOperations::materialPage(qint64 malzemeId)
{
    QFuture<MaterialPage> reading = DatabaseHelper::instance().reader().run([malzemeId] {
        MaterialPage page;
        page.movements = stockQueries().getStokHareketleri(malzemeId);
        page.projects = DatabaseHelper::instance().projects().getProjects();
        return page;
    });
    co_return co_await reading;
}

// The id alone decides: with one, the row is updated and the argument comes back as it was passed,
// not read again; without one, the insert's result comes back.
QCoro::Task<StokMalzeme> StockOperations::save(StokMalzeme malzeme)
{
    if (malzeme.id) {
        stockQueries().updateStokMalzeme(malzeme);
        co_return malzeme;
    }
    co_return stockQueries().insertStokMalzeme(malzeme);
}

QCoro::Task<> StockOperations::deleteMalzeme(qint64 id)
{
    stockQueries().deleteStokMalzeme(id);
    co_return;
}

// Failures are held until the loop ends. With ids 4, 7, 9 and a failure on 7, both 4 and 9 are
// still tried, then 7's exception is thrown; if 9 fails as well, its exception is dropped because
// `first` is already set. An empty list does nothing.
QCoro::Task<> StockOperations::deleteMalzemeler(QList<qint64> ids)
{
    std::exception_ptr first;
    for (const qint64 id : ids) {
        try {
            stockQueries().deleteStokMalzeme(id);
        } catch (...) {
            if (!first) {
                first = std::current_exception();
            }
        }
    }
    if (first) {
        std::rethrow_exception(first);
    }
    co_return;
}

QCoro::Task<StokHareket> StockOperations::addHareket(StokHareket hareket)
{
    co_return stockQueries().insertStokHareket(hareket);
}

QCoro::Task<> StockOperations::deleteHareket(qint64 id)
{
    stockQueries().deleteStokHareket(id);
    co_return;
}

QCoro::Task<StokMalzeme> StockOperations::ensureBarkod(StokMalzeme malzeme)
{
    co_return BarcodeLabelService::ensureBarkod(malzeme);
}

QCoro::Task<QList<StokMalzeme>> StockOperations::ensureBarkodlar(QList<StokMalzeme> materials)
{
    co_return BarcodeLabelService::ensureBarkodlar(materials);
}

// The lambda holds its own copies of the list and the count, so the worker does not depend on the
// caller's. The finished bytes are taken out of the result, not copied.
QCoro::Task<QByteArray> StockOperations::labelSheet(QList<StokMalzeme> materials, int count)
{
    auto laying = startOnWorker(
        [materials, count] { return BarcodeLabelService::buildLabelSheet(materials, count); });
    co_return (co_await laying).take();
}
