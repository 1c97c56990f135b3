#include "operations/search_operations.h"

#include <QtConcurrent>

#include <QCoroFuture>

#include "db/database_helper.h"
#include "operations/client_offers.h"

QCoro::Task<GlobalSearchService::Sources> SearchOperations::otherRecords(QList<Employee> persons)
{
    GlobalSearchService::Sources sources;
    DatabaseHelper& db = DatabaseHelper::instance();
    // The fleet is this machine's own on a client too, and so is the page a vehicle opens.
    if (ClientOffers::offers(QStringLiteral("filo"))) {
        sources.vehicles = db.service().getVehicles();
    }
    if (!ClientOffers::offers(QStringLiteral("arama.yerelKayitlar"))) {
        co_return sources;
    }
    sources.projects = db.projects().getProjects();
    sources.quotes = db.trade().getTeklifler();
    // Items live on each machine: where the table hides their page, none is read.
    if (ClientOffers::offers(QStringLiteral("zimmet"))) {
        for (const Employee& person : persons) {
            if (person.role == QStringLiteral("calisan") && person.id) {
                sources.assignments.append(db.tasks().getZimmetKayitlari(*person.id));
            }
        }
    }
    sources.materials = db.stock().getStokMalzemeleri();
    // The papers' own page is not offered everywhere the other records are.
    if (ClientOffers::offers(QStringLiteral("ceksenet"))) {
        sources.cheques = db.cari().getCekSenetler();
    }
    sources.books = db.cash().getCashBooks();
    co_return sources;
}

QCoro::Task<SmartSearch::Index> SearchOperations::indexOf(QList<DocumentRecord> documents)
{
    QFuture<SmartSearch::Index> folding =
        QtConcurrent::run([documents] { return SmartSearch::Index(documents); });
    co_return co_await folding;
}
