/*
 * Serves purchase invoices, their lines and purchase requests to their screens. The two lists go
 * through ReaderReads::orOffice, which is handed both a local read and a repository read. The
 * editors' choices, the lines page and the materials are each gathered in one job on the
 * database's reader, whose future the coroutine awaits. Writes call requireWritable with their own
 * area first and then run directly on the trade or site queries.
 */
#include "operations/purchasing_operations.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "operations/client_records.h"

namespace {

const QString kInvoiceArea = QStringLiteral("alisfatura");
const QString kRequestArea = QStringLiteral("satinalma");

DatabaseHelper& purchasingDatabase()
{
    return DatabaseHelper::instance();
}

}  // namespace

QCoro::Task<QList<AlisFaturasi>> AlisFaturasiOperations::faturalar()
{
    return ReaderReads::orOffice([] { return purchasingDatabase().trade().getAlisFaturalari(); },
                                 &DataRepository::getAlisFaturalari);
}

QCoro::Task<AlisFaturasiOperations::EditorChoices> AlisFaturasiOperations::editorChoices()
{
    QFuture<EditorChoices> reading = purchasingDatabase().reader().run([] {
        DatabaseHelper& db = purchasingDatabase();
        EditorChoices choices;
        choices.projects = db.projects().getProjects();
        // Bound by non-const reference so that a matching waybill can be moved into the choices;
        // those kept stay in the order they were read.
        for (Irsaliye& waybill : db.trade().getIrsaliyeler()) {
            if (waybill.yon == IrsaliyeYon::alis) {
                choices.waybills.append(std::move(waybill));
            }
        }
        return choices;
    });
    co_return co_await reading;
}

QCoro::Task<AlisFaturasi> AlisFaturasiOperations::save(AlisFaturasi fatura)
{
    ClientRecords::requireWritable(kInvoiceArea);
    // Inserts whatever the id: unlike a line or a request, an invoice has no update branch here,
    // so an id already set on `fatura` does not turn this into a rewrite.
    co_return purchasingDatabase().trade().insertAlisFaturasi(fatura);
}

QCoro::Task<> AlisFaturasiOperations::deleteFatura(qint64 id)
{
    ClientRecords::requireWritable(kInvoiceArea);
    purchasingDatabase().trade().deleteAlisFaturasi(id);
    co_return;
}

QCoro::Task<AlisFaturasiOperations::LinesPage> AlisFaturasiOperations::kalemler(qint64 faturaId)
{
    // The job is started before the wait, because GCC 12 destroys a capturing lambda made inside a
    // co_await twice. `faturaId` is captured by value, so the job holds its own copy while the
    // coroutine is suspended.
    QFuture<LinesPage> reading = purchasingDatabase().reader().run([faturaId] {
        DatabaseHelper& db = purchasingDatabase();
        return LinesPage{db.trade().getAlisFaturasiKalemleri(faturaId),
                         db.stock().getStokMalzemeleri()};
    });
    co_return co_await reading;
}

QCoro::Task<AlisFaturasiKalemi> AlisFaturasiOperations::saveKalem(AlisFaturasiKalemi kalem)
{
    ClientRecords::requireWritable(kInvoiceArea);
    // The id picks the branch. An update yields the caller's line as passed in, not a fresh read
    // of the row; an insert yields the query's result, which carries the new id.
    if (kalem.id) {
        purchasingDatabase().trade().updateAlisFaturasiKalemi(kalem);
        co_return kalem;
    }
    co_return purchasingDatabase().trade().insertAlisFaturasiKalemi(kalem);
}

QCoro::Task<> AlisFaturasiOperations::deleteKalem(qint64 id)
{
    ClientRecords::requireWritable(kInvoiceArea);
    purchasingDatabase().trade().deleteAlisFaturasiKalemi(id);
    co_return;
}

namespace {

// Keys the projects by id, so a request's row can look its project up. A project without an id is
// skipped, and of two with the same id the later one replaces the earlier.
void placeProjects(SatinAlmaOperations::ListPage& page, QList<Project> projects)
{
    for (Project& project : projects) {
        if (project.id) {
            page.projects.insert(*project.id, std::move(project));
        }
    }
}

}  // namespace

QCoro::Task<SatinAlmaOperations::ListPage> SatinAlmaOperations::talepler()
{
    // The projects come from where the requests do: on a client an office request's project
    // id names an office project.
    return ReaderReads::orOffice(
        [] {
            DatabaseHelper& db = purchasingDatabase();
            ListPage page;
            // Stands outside the try: a failed read of the requests reaches the caller, and only
            // the project names may be missing.
            page.requests = db.site().getSatinAlmaTalepleri();
            // As from the office, a failed read of the projects leaves the rows without names.
            try {
                placeProjects(page, db.projects().getProjects());
            } catch (...) {
                // Drops what was placed before the throw, so the page has either the whole set of
                // names or none.
                page.projects.clear();
            }
            return page;
        },
        [](DataRepository& office) -> QCoro::Task<ListPage> {
            ListPage page;
            page.requests = co_await office.getSatinAlmaTalepleri();
            // A refused read leaves the rows without project names.
            QList<Project> projects;
            try {
                projects = co_await office.getProjects();
            } catch (...) {
                projects.clear();
            }
            // Runs after a refused read too, then with an empty list, so the requests are still
            // returned.
            placeProjects(page, std::move(projects));
            co_return page;
        });
}

QCoro::Task<SatinAlmaOperations::EditorChoices> SatinAlmaOperations::editorChoices()
{
    QFuture<EditorChoices> reading = purchasingDatabase().reader().run([] {
        DatabaseHelper& db = purchasingDatabase();
        // Filled by position: the reads must keep the order in which EditorChoices declares
        // materials, projects and invoices.
        return EditorChoices{db.stock().getStokMalzemeleri(), db.projects().getProjects(),
                             db.trade().getAlisFaturalari()};
    });
    co_return co_await reading;
}

QCoro::Task<QList<StokMalzeme>> SatinAlmaOperations::malzemeler()
{
    QFuture<QList<StokMalzeme>> reading = purchasingDatabase().reader().run(
        [] { return purchasingDatabase().stock().getStokMalzemeleri(); });
    co_return co_await reading;
}

QCoro::Task<SatinAlmaTalebi> SatinAlmaOperations::save(SatinAlmaTalebi talep)
{
    ClientRecords::requireWritable(kRequestArea);
    // As with invoice lines, a present id means an update that yields the request as passed in.
    if (talep.id) {
        purchasingDatabase().site().updateSatinAlmaTalebi(talep);
        co_return talep;
    }
    co_return purchasingDatabase().site().insertSatinAlmaTalebi(talep);
}

QCoro::Task<> SatinAlmaOperations::deleteTalep(qint64 id)
{
    ClientRecords::requireWritable(kRequestArea);
    purchasingDatabase().site().deleteSatinAlmaTalebi(id);
    co_return;
}
