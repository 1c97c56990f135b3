/*
 * Compares two ways for a remote client to get the same facts: fetching each document and
 * filtering on the client, or asking the server for a ready-made answer. Server and client live in
 * this one process and are started once, on first use, then shared by the benchmarks. The timed
 * loops go through the client over HTTP. After each loop, the matching request is handed straight
 * to the route handler to measure the size of its reply, so that extra call is not timed.
 */
#include <benchmark/benchmark.h>

#include <QCoroTask>

#include <limits>
#include <memory>

#include "big_firm.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "models/app_user.h"
#include "server/document_routes.h"
#include "server/orvo_server.h"
#include "server/server_request.h"
#include "utils/clock.h"

// An office client's reads of the big firm's archive (50,000 documents) for the agenda, the
// dashboard and the briefing's glance, through the real server on 127.0.0.1 and the real
// client: the whole rows, which an office machine of an older version sends and the client
// folds, beside the narrow reads that answer the same. Counter "replyBytes": what the server sends.
// Target: the narrow reads a small fraction of the whole rows, in time and bytes.
namespace {

// The highest cutoff the type can hold, so the narrow read is not limited by date and matches the
// whole-rows version, which keeps each document that has an expiry date.
constexpr qint64 kAnyExpiry = std::numeric_limits<qint64>::max();

// The owner is used to call the routes directly, the remote for the timed requests, and the
// tracked type names for the overview request.
struct OfficeClient {
    AppUser owner;
    std::shared_ptr<RemoteDataRepository> remote;
    QStringList tracked;
};

// The big firm's office serving a client logged in as its owner, every expiring type tracked.
OfficeClient& officeClient()
{
    BigFirm::instance();
    static OfficeClient client = [] {
        // Must come before the tracked names are read at the end of this block, since that list is
        // copied into the client once and not refreshed.
        BigFirm::trackEveryExpiringType();
        const QString name = QStringLiteral("istemci_patron");
        const AppUser owner = BigFirm::ownerAccount(name);
        // Port 0 lets the system pick a free port, so the address below is built from the port the
        // server reports. If it reports none, the address ends in port 0 and cannot be reached.
        OrvoServer::instance().start(0);
        RemoteDataRepository::Identity identity;
        // The session is opened directly on the server object, with no login request. Token, role
        // and name must all describe the same account.
        identity.token = OrvoServer::instance().sessions().open(owner);
        identity.role = owner.role;
        identity.username = name;
        auto remote = std::make_shared<RemoteDataRepository>(
            QStringLiteral("http://127.0.0.1:%1").arg(OrvoServer::instance().port().value_or(0)),
            identity);
        return OfficeClient{owner, std::move(remote), CategoryStore::trackedNames()};
    }();
    return client;
}

// Counts the reply's body only, without HTTP headers. The request is a GET made of the path's
// segments and runs with the owner's rights, like the client's own session.
double replyBytes(const QStringList& segments)
{
    return double(
        DocumentRoutes::handle(ServerRequest(QStringLiteral("GET"), segments), officeClient().owner)
            .body.size());
}

// The segments follow the argument order of the client's overview call: now, the two cutoffs, then
// the tracked names. With now at 1000, a window of 500 and types A and B, the path is documents,
// overview, 1000, 1500, 1500, A, B. Change this together with that call, or the byte counter
// describes a different request.
QStringList overviewPath(qint64 nowMs)
{
    QStringList segments = {QStringLiteral("documents"), QStringLiteral("overview"),
                            QString::number(nowMs),
                            QString::number(nowMs + ComplianceEngine::kWarningMs),
                            QString::number(nowMs + ComplianceEngine::kWarningMs)};
    return segments + officeClient().tracked;
}

void BM_ClientAgendaDueWholeRows(benchmark::State& state)
{
    const OfficeClient& client = officeClient();
    qint64 rows = 0;
    for (auto _ : state) {
        QList<DueDocument> due;
        for (const DocumentRecord& document : QCoro::waitFor(client.remote->getAllDocuments())) {
            // Documents without an expiry date can never fall due, so they are dropped here, after
            // having crossed the connection.
            if (document.expiryDate) {
                due.append(DueDocument::of(document));
            }
        }
        rows = due.size();
        benchmark::DoNotOptimize(due);
    }
    state.counters["rows"] = double(rows);
    state.counters["replyBytes"] = replyBytes({QStringLiteral("documents")});
}

void BM_ClientAgendaDueNarrow(benchmark::State& state)
{
    const OfficeClient& client = officeClient();
    qint64 rows = 0;
    for (auto _ : state) {
        const std::optional<QList<DueDocument>> due =
            QCoro::waitFor(client.remote->dueDocuments(kAnyExpiry));
        // A missing answer shows as -1, which keeps it apart from a real answer with no rows.
        // Otherwise the counter should equal that of the whole-rows benchmark.
        rows = due ? due->size() : -1;
        benchmark::DoNotOptimize(due);
    }
    state.counters["rows"] = double(rows);
    state.counters["replyBytes"] = replyBytes(
        {QStringLiteral("documents"), QStringLiteral("due"), QString::number(kAnyExpiry)});
}

void BM_ClientDashboardArchiveWholeRows(benchmark::State& state)
{
    const OfficeClient& client = officeClient();
    // Read once, so that all iterations use the same cutoff.
    const qint64 now = Clock::nowMs();
    const qint64 dueBefore = now + ComplianceEngine::kWarningMs;
    for (auto _ : state) {
        QList<ComplianceEngine::DocumentFacts> facts;
        QList<DueDocument> due;
        for (const DocumentRecord& document : QCoro::waitFor(client.remote->getAllDocuments())) {
            facts.append({document.employeeId, document.docType, document.expiryDate});
            // The cutoff itself is excluded and there is no lower bound: with a cutoff of 1500,
            // expiries of 200 and 1499 are kept and 1500 is not. Each document still adds a fact
            // above, with or without a date.
            if (document.expiryDate && *document.expiryDate < dueBefore) {
                due.append(DueDocument::of(document));
            }
        }
        benchmark::DoNotOptimize(facts);
        benchmark::DoNotOptimize(due);
    }
    state.counters["replyBytes"] = replyBytes({QStringLiteral("documents")});
}

void BM_ClientDashboardArchiveNarrow(benchmark::State& state)
{
    const OfficeClient& client = officeClient();
    const qint64 now = Clock::nowMs();
    for (auto _ : state) {
        const auto overview = QCoro::waitFor(
            client.remote->archiveOverview(now, now + ComplianceEngine::kWarningMs,
                                           now + ComplianceEngine::kWarningMs, client.tracked));
        benchmark::DoNotOptimize(overview);
    }
    // Uses the same moment as the timed calls, so the size belongs to the reply that was timed.
    state.counters["replyBytes"] = replyBytes(overviewPath(now));
}

// The glance of the briefing, the daily summary and the risk center: one fact per document and
// the documents due before the warning window's end.
void BM_ClientGlanceWholeRows(benchmark::State& state)
{
    const OfficeClient& client = officeClient();
    const qint64 dueBefore = Clock::nowMs() + ComplianceEngine::kWarningMs;
    qint64 facts = 0;
    for (auto _ : state) {
        QList<ComplianceEngine::DocumentFacts> read;
        QList<DueDocument> due;
        for (const DocumentRecord& document : QCoro::waitFor(client.remote->getAllDocuments())) {
            read.append({document.employeeId, document.docType, document.expiryDate});
            if (document.expiryDate && *document.expiryDate < dueBefore) {
                due.append(DueDocument::of(document));
            }
        }
        facts = read.size();
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(due);
    }
    state.counters["facts"] = double(facts);
    state.counters["replyBytes"] = replyBytes({QStringLiteral("documents")});
}

void BM_ClientGlanceNarrow(benchmark::State& state)
{
    const OfficeClient& client = officeClient();
    const qint64 dueBefore = Clock::nowMs() + ComplianceEngine::kWarningMs;
    qint64 facts = 0;
    for (auto _ : state) {
        const auto glance = QCoro::waitFor(client.remote->archiveGlance(dueBefore));
        // One fact per document is expected, so this should match the whole-rows counter; -1 means
        // no glance came back.
        facts = glance ? glance->facts.size() : -1;
        benchmark::DoNotOptimize(glance);
    }
    state.counters["facts"] = double(facts);
    state.counters["replyBytes"] = replyBytes(
        {QStringLiteral("documents"), QStringLiteral("glance"), QString::number(dueBefore)});
}

}  // namespace

// Registered in pairs, whole rows first, because benchmarks run and print in this order and each
// pair then stands side by side.
BENCHMARK(BM_ClientAgendaDueWholeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientAgendaDueNarrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientDashboardArchiveWholeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientDashboardArchiveNarrow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientGlanceWholeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientGlanceNarrow)->Unit(benchmark::kMillisecond);
