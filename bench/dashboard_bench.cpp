#include <benchmark/benchmark.h>

#include "big_firm.h"
#include "db/database_helper.h"
#include "engine/compliance_engine.h"
#include "raw_step_loop.h"

// The dashboard's compliance over the big firm (5,000 persons, 50,000 documents): the read of
// every document and the engine over them, beside the raw read of the same documents in the
// same run. Target: at most twice the raw read.
namespace {

const char* const kAllDocumentsSql =
    "SELECT * FROM documents WHERE isDeleted = 0 ORDER BY createdAt DESC, id DESC";

void BM_DashboardCompliance(benchmark::State& state)
{
    BigFirm::instance();
    BigFirm::trackEveryExpiringType();
    DatabaseHelper& db = DatabaseHelper::instance();
    const QList<Employee> persons = db.persons().getEmployees();
    qint64 rows = 0;
    for (auto _ : state) {
        const QList<DocumentRecord> documents = db.documents().getAllDocuments();
        rows = ComplianceEngine::compute(persons, documents).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_DashboardComplianceRawRead(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = DatabaseHelper::instance().database().handle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawStepLoopKept(handle, kAllDocumentsSql));
    }
}

}  // namespace

BENCHMARK(BM_DashboardCompliance)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DashboardComplianceRawRead)->Unit(benchmark::kMillisecond);
