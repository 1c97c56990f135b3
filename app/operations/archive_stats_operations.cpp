#include "operations/archive_stats_operations.h"

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "utils/clock.h"

QCoro::Task<ArchiveStats> ArchiveStatsOperations::load(QList<Employee> persons,
                                                       QMap<QString, int> typeCounts, int waiting)
{
    ArchiveStats::Input input;
    input.persons = std::move(persons);
    input.waiting = waiting;
    for (auto it = typeCounts.cbegin(); it != typeCounts.cend(); ++it) {
        input.typeCounts.append({it.key(), it.value()});
    }
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    if (LocalDataRepository::readsThisMachine(repo)) {
        // Read from the indexes alone: at 50,000 documents the page texts would take most of a
        // second.
        DocumentQueries& documents = DatabaseHelper::instance().documents();
        input.documents = documents.documentFacts();
        input.createdAt = documents.createdTimes();
        input.readable = documents.readableCount();
    } else {
        for (const DocumentRecord& document : co_await repo->getAllDocuments()) {
            input.documents.append({document.employeeId, document.docType, document.expiryDate});
            input.createdAt.append(document.createdAt);
            input.readable += document.textContent.trimmed().isEmpty() ? 0 : 1;
        }
    }
    co_return ArchiveStats::summarize(input, Clock::nowMs());
}
