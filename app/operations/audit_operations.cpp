#include "operations/audit_operations.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "engine/report_service.h"
#include "services/storage_service.h"
#include "utils/clock.h"

QCoro::Task<QList<ComplianceRow>> AuditOperations::rows(QList<Employee> persons)
{
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    // Here each person's latest expiry per tracked type comes from the index; no page text is
    // read, and the types not tracked are not rated, so not read either.
    // Read and rated on the reader, off the window's thread; the tracked types and the clock
    // are taken here, where the catalogue lives. Started before the wait: GCC 12 destroys a
    // capturing lambda made inside a co_await twice.
    if (LocalDataRepository::readsThisMachine(repo)) {
        QFuture<QList<ComplianceRow>> reading = DatabaseHelper::instance().reader().run(
            [persons = std::move(persons), tracked = CategoryStore::trackedNames(),
             nowMs = Clock::nowMs()] {
                return ComplianceEngine::computeFromFacts(
                    persons, DatabaseHelper::instance().documents().complianceFactsOf(tracked),
                    tracked, nowMs);
            });
        co_return co_await reading;
    }
    const QList<DocumentRecord> documents = co_await repo->getAllDocuments();
    co_return ComplianceEngine::compute(persons, documents);
}

QCoro::Task<QString> AuditOperations::saveReport(QList<Employee> persons)
{
    const QList<DocumentRecord> documents = co_await DataRepository::instance()->getAllDocuments();
    const QByteArray bytes = ReportService::buildComplianceReport(persons, documents);
    co_return StorageService::saveOutput(
        bytes, QStringLiteral("Denetim_Raporu_%1.pdf").arg(Clock::nowMs()));
}
