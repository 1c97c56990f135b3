#include "operations/stock_operations.h"

#include <exception>

#include "db/database_helper.h"
#include "engine/stok_value_service.h"
#include "services/barcode_label_service.h"

namespace {

StockQueries& stockQueries()
{
    return DatabaseHelper::instance().stock();
}

}  // namespace

QCoro::Task<StockOperations::Overview> StockOperations::overview()
{
    Overview overview;
    overview.materials = stockQueries().getStokMalzemeleri();
    overview.balances = stockQueries().stokBakiyeleri();
    overview.values = StokValueService::loadAll(overview.materials);
    co_return overview;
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
    MaterialPage page;
    page.movements = stockQueries().getStokHareketleri(malzemeId);
    page.projects = DatabaseHelper::instance().projects().getProjects();
    co_return page;
}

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
