#include "operations/archive_stats_operations.h"

#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "utils/clock.h"

namespace {

// From the office's whole rows.
QCoro::Task<ArchiveStats> summarizeOffice(DataRepository& office, ArchiveStats::Input input,
                                          qint64 now)
{
    for (const DocumentRecord& document : co_await office.getAllDocuments()) {
        input.documents.append({document.employeeId, document.docType, document.expiryDate});
        input.createdAt.append(document.createdAt);
        input.readable += document.textContent.trimmed().isEmpty() ? 0 : 1;
    }
    co_return ArchiveStats::summarize(input, now);
}

}  // namespace

QCoro::Task<ArchiveStats> ArchiveStatsOperations::load(QList<Employee> persons,
                                                       QMap<QString, int> typeCounts, int waiting)
{
    ArchiveStats::Input input;
    input.persons = std::move(persons);
    input.waiting = waiting;
    for (auto it = typeCounts.cbegin(); it != typeCounts.cend(); ++it) {
        input.typeCounts.append({it.key(), it.value()});
    }
    // Taken here, where the catalogue and the clock live: "Belge türleri" may change the
    // catalogue while the read runs.
    input.tracked = CategoryStore::trackedNames();
    const qint64 now = Clock::nowMs();
    return ReaderReads::orOffice(
        [input, now]() mutable {
            // Read from the indexes alone: at 50,000 documents the page texts would take most of
            // a second.
            DocumentQueries& documents = DatabaseHelper::instance().documents();
            input.documents = documents.documentFacts();
            input.createdAt = documents.createdTimes();
            input.readable = documents.readableCount();
            return ArchiveStats::summarize(input, now);
        },
        [input, now](DataRepository& office) { return summarizeOffice(office, input, now); });
}
