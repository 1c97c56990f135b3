#include "operations/audit_operations.h"

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/compliance_engine.h"
#include "engine/report_service.h"
#include "services/storage_service.h"
#include "utils/clock.h"

namespace {

bool readsThisMachine(const std::shared_ptr<DataRepository>& repo)
{
    return std::dynamic_pointer_cast<LocalDataRepository>(repo) && !repo->isRemote();
}

}  // namespace

QCoro::Task<QList<ComplianceRow>> AuditOperations::rows(QList<Employee> persons)
{
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    // Here each person's latest expiry per type comes from the index; no page text is read.
    if (readsThisMachine(repo)) {
        co_return ComplianceEngine::computeFromFacts(
            persons, DatabaseHelper::instance().documents().complianceFacts());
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
