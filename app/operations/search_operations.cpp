#include "operations/search_operations.h"

#include <QThreadPool>
#include <QtConcurrent>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "operations/client_offers.h"
#include "utils/work_pool.h"

namespace {

class SearchPool : public QThreadPool {
public:
    SearchPool() { setMaxThreadCount(1); }
};

// Each document's position by its id, once the list is complete.
void placeById(SearchOperations::Archive& archive)
{
    archive.positions.reserve(archive.documents.size());
    for (qsizetype i = 0; i < archive.documents.size(); ++i) {
        if (const std::optional<qint64> id = archive.documents.at(i).id) {
            archive.positions.insert(*id, i);
        }
    }
}

}  // namespace

QCoro::Task<GlobalSearchService::Sources> SearchOperations::otherRecords(QList<Employee> persons)
{
    // What this machine offers is decided here; the reader only reads.
    // The fleet is this machine's own on a client too, and so is the page a vehicle opens.
    const bool vehicles = ClientOffers::offers(QStringLiteral("filo"));
    const bool locals = ClientOffers::offers(QStringLiteral("arama.yerelKayitlar"));
    // Items live on each machine: where the table hides their page, none is read.
    const bool assignments = locals && ClientOffers::offers(QStringLiteral("zimmet"));
    // The papers' own page is not offered everywhere the other records are.
    const bool cheques = locals && ClientOffers::offers(QStringLiteral("ceksenet"));
    QList<qint64> workers;
    if (assignments) {
        for (const Employee& person : persons) {
            if (person.role == QStringLiteral("calisan") && person.id) {
                workers.append(*person.id);
            }
        }
    }
    // A worker's items one statement each and every list of materials and quotes: on a big
    // firm a frame's worth and more, so they are read on the reader. Started before the wait:
    // GCC 12 destroys a capturing lambda made inside a co_await twice.
    QFuture<GlobalSearchService::Sources> reading = DatabaseHelper::instance().reader().run(
        [vehicles, locals, cheques, workers = std::move(workers)] {
            GlobalSearchService::Sources sources;
            DatabaseHelper& db = DatabaseHelper::instance();
            if (vehicles) {
                sources.vehicles = db.service().getVehicles();
            }
            if (!locals) {
                return sources;
            }
            sources.projects = db.projects().getProjects();
            sources.quotes = db.trade().getTeklifler();
            for (const qint64 worker : workers) {
                sources.assignments.append(db.tasks().getZimmetKayitlari(worker));
            }
            sources.materials = db.stock().getStokMalzemeleri();
            if (cheques) {
                sources.cheques = db.cari().getCekSenetler();
            }
            sources.books = db.cash().getCashBooks();
            return sources;
        });
    co_return co_await reading;
}

QCoro::Task<SearchOperations::Archive> SearchOperations::archive()
{
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    if (LocalDataRepository::readsThisMachine(repo)) {
        // Records and texts come from one statement, so the index follows the list's order.
        QFuture<Archive> reading = DatabaseHelper::instance().reader().run([] {
            Archive archive;
            DatabaseHelper& db = DatabaseHelper::instance();
            db.documents().forEachDocumentText(
                [&archive](DocumentRecord document, QStringView text) {
                    archive.index.append(document.title, text, document.docType);
                    archive.documents.append(std::move(document));
                });
            placeById(archive);
            return archive;
        });
        co_return co_await reading;
    }
    QList<DocumentRecord> documents = co_await repo->getAllDocuments();
    QFuture<Archive> folding =
        QtConcurrent::run(&WorkPool::instance(), [documents = std::move(documents)]() mutable {
            Archive archive;
            archive.index = SmartSearch::Index(documents);
            archive.documents = std::move(documents);
            // The page never shows a text: fifty thousand of them would stay held for nothing.
            for (DocumentRecord& document : archive.documents) {
                document.textContent = QString();
            }
            placeById(archive);
            return archive;
        });
    co_return co_await folding;
}

QCoro::Task<SearchOperations::Findings> SearchOperations::find(QString query, Corpus corpus,
                                                               std::stop_token stop)
{
    QFuture<Findings> finding = QtConcurrent::run(
        &searchPool(), [query = std::move(query), corpus = std::move(corpus), stop] {
            Findings found;
            found.others = GlobalSearchService::search(query, corpus.sources);
            found.others.removeIf([&corpus](const GlobalSearchResult& result) {
                return !corpus.listed.contains(result.kind);
            });
            if (stop.stop_requested()) {
                return Findings();
            }
            found.smart = SmartSearch::run(query, corpus.sources.persons, corpus.documents,
                                           corpus.index, corpus.catalogue, stop);
            return found;
        });
    co_return co_await finding;
}

QThreadPool& SearchOperations::searchPool()
{
    static SearchPool pool;
    return pool;
}
