#include "operations/search_operations.h"

#include "db/database_helper.h"
#include "operations/client_offers.h"

QCoro::Task<GlobalSearchService::Sources> SearchOperations::otherRecords(QList<Employee> persons)
{
    GlobalSearchService::Sources sources;
    if (!ClientOffers::offers(QStringLiteral("arama.yerelKayitlar"))) {
        co_return sources;
    }
    DatabaseHelper& db = DatabaseHelper::instance();
    sources.projects = db.projects().getProjects();
    sources.quotes = db.trade().getTeklifler();
    for (const Employee& person : persons) {
        if (person.role == QStringLiteral("calisan") && person.id) {
            sources.assignments.append(db.tasks().getZimmetKayitlari(*person.id));
        }
    }
    sources.materials = db.stock().getStokMalzemeleri();
    // The papers' own page is not offered everywhere the other records are.
    if (ClientOffers::offers(QStringLiteral("ceksenet"))) {
        sources.cheques = db.cari().getCekSenetler();
    }
    sources.books = db.cash().getCashBooks();
    sources.vehicles = db.service().getVehicles();
    co_return sources;
}
