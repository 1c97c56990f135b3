#include "operations/teklif_operations.h"

#include "data/data_repository.h"
#include "db/database_helper.h"
#include "engine/report_service.h"
#include "operations/client_records.h"

namespace {

const QString kTeklifArea = QStringLiteral("teklif");

TradeQueries& quoteQueries()
{
    return DatabaseHelper::instance().trade();
}

}  // namespace

QCoro::Task<QList<Teklif>> TeklifOperations::teklifler()
{
    co_return co_await DataRepository::instance()->getTeklifler();
}

QCoro::Task<QList<TeklifKalemi>> TeklifOperations::kalemler(qint64 teklifId)
{
    co_return quoteQueries().getTeklifKalemleri(teklifId);
}

QCoro::Task<Teklif> TeklifOperations::save(Teklif teklif)
{
    ClientRecords::requireWritable(kTeklifArea);
    if (teklif.id) {
        quoteQueries().updateTeklif(teklif);
        co_return teklif;
    }
    co_return quoteQueries().insertTeklif(teklif);
}

QCoro::Task<> TeklifOperations::deleteTeklif(qint64 id)
{
    ClientRecords::requireWritable(kTeklifArea);
    quoteQueries().deleteTeklif(id);
    co_return;
}

QCoro::Task<Project> TeklifOperations::convertToProject(Teklif teklif, QString projectName)
{
    ClientRecords::requireWritable(kTeklifArea);
    co_return quoteQueries().convertTeklifToProject(projectName, teklif);
}

QCoro::Task<QByteArray> TeklifOperations::pdf(Teklif teklif, QString customer)
{
    const QList<TeklifKalemi> lines = quoteQueries().getTeklifKalemleri(teklif.id.value_or(0));
    co_return ReportService::buildTeklif(lines, customer, teklif);
}

QCoro::Task<TeklifKalemi> TeklifOperations::saveKalem(TeklifKalemi kalem)
{
    ClientRecords::requireWritable(kTeklifArea);
    if (kalem.id) {
        quoteQueries().updateTeklifKalemi(kalem);
        co_return kalem;
    }
    co_return quoteQueries().insertTeklifKalemi(kalem);
}

QCoro::Task<> TeklifOperations::deleteKalem(qint64 id)
{
    ClientRecords::requireWritable(kTeklifArea);
    quoteQueries().deleteTeklifKalemi(id);
    co_return;
}
