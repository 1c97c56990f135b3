#include "operations/audit_operations.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "engine/report_service.h"
#include "services/storage_service.h"
#include "services/worker_task.h"
#include "utils/clock.h"

QCoro::Task<QList<ComplianceRow>> AuditOperations::rows(QList<Employee> persons)
{
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    // The tracked types and the clock are taken here, where the catalogue lives; the rating
    // runs off the window's thread. Started before the wait: GCC 12 destroys a capturing lambda
    // made inside a co_await twice.
    const QStringList tracked = CategoryStore::trackedNames();
    const qint64 nowMs = Clock::nowMs();
    // Here each person's latest expiry per tracked type comes from the index, read on the
    // reader; no page text is read, and the types not tracked are not rated, so not read either.
    if (LocalDataRepository::readsThisMachine(repo)) {
        QFuture<QList<ComplianceRow>> reading =
            DatabaseHelper::instance().reader().run([persons = std::move(persons), tracked, nowMs] {
                return ComplianceEngine::computeFromFacts(
                    persons, DatabaseHelper::instance().documents().complianceFactsOf(tracked),
                    tracked, nowMs);
            });
        co_return co_await reading;
    }
    const QList<DocumentRecord> documents = co_await repo->getAllDocuments();
    auto rating = startOnWorker([persons = std::move(persons), documents, tracked, nowMs] {
        return ComplianceEngine::compute(persons, documents, tracked, nowMs);
    });
    co_return (co_await rating).take();
}

QCoro::Task<QString> AuditOperations::saveReport(QList<Employee> persons, QString baseName)
{
    const QString name = QStringLiteral("%1_%2.pdf").arg(baseName).arg(Clock::nowMs());
    const QList<ComplianceRow> rated = co_await rows(std::move(persons));
    // Laying out and writing a page per few persons takes seconds on a big firm.
    auto building = startOnWorker([letterhead = ReportLetterhead::current(), rated, name] {
        return StorageService::saveOutput(ReportService::buildComplianceReport(letterhead, rated),
                                          name);
    });
    co_return (co_await building).take();
}
