/*
 * Handles customer quotes, their lines, the printable PDF and the conversion into a project. The
 * quote list goes through a helper given both a local read and the repository's; the other reads
 * use this machine's database. Every write passes the ClientRecords check before it reaches the
 * queries. The PDF goes through two stages, lines from the reader first and layout on a worker
 * second, because the layout needs the lines.
 */
#include "operations/teklif_operations.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "engine/report_service.h"
#include "operations/client_records.h"
#include "services/worker_task.h"

namespace {

const QString kTeklifArea = QStringLiteral("teklif");

TradeQueries& quoteQueries()
{
    return DatabaseHelper::instance().trade();
}

}  // namespace

// No coroutine of its own: it hands on the task the helper returns.
QCoro::Task<QList<Teklif>> TeklifOperations::teklifler()
{
    return ReaderReads::orOffice([] { return quoteQueries().getTeklifler(); },
                                 &DataRepository::getTeklifler);
}

QCoro::Task<QList<TeklifKalemi>> TeklifOperations::kalemler(qint64 teklifId)
{
    co_return quoteQueries().getTeklifKalemleri(teklifId);
}

// An update yields the quote as passed in; an insert yields what the query returns, which carries
// the new id.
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

// A quote without an id asks for the lines of id 0.
QCoro::Task<QByteArray> TeklifOperations::pdf(Teklif teklif, QString customer)
{
    // The lines are read on the reader and the PDF laid out on a worker: the window keeps
    // drawing the progress.
    QFuture<QList<TeklifKalemi>> reading = DatabaseHelper::instance().reader().run(
        [id = teklif.id.value_or(0)] { return quoteQueries().getTeklifKalemleri(id); });
    const QList<TeklifKalemi> lines = co_await reading;
    // The letterhead is read in the capture list, so that happens here, before the worker starts,
    // and the worker lays out from its own copy. The customer name is moved because nothing after
    // this uses it, while the quote is copied.
    auto building = startOnWorker(
        [letterhead = ReportLetterhead::current(), lines, customer = std::move(customer), teklif] {
            return ReportService::buildTeklif(letterhead, lines, customer, teklif);
        });
    co_return (co_await building).take();
}

// Same rule as for quotes: a line with an id is rewritten and handed back as passed, one without
// is inserted.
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
