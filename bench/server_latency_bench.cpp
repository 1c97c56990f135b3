#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "big_firm.h"
#include "db/database_helper.h"
#include "models/app_user.h"
#include "server/orvo_server.h"
#include "utils/clock.h"

// The office server of the big firm as its clients feel it, through real sockets on 127.0.0.1
// from threads of their own while the server runs on this thread's event loop, as it does on
// the office machine:
//  - GET /health, a route that reads nothing, without load and while another client pulls the
//    whole archive (GET /documents, about 30 MB) in a loop: counters p50Ms, p99Ms and maxMs.
//    Target: p99 at most 50 ms under the pull, so that the office's screens, which share the
//    loop, keep answering too.
//  - every GET route a client reads, once: its time and its reply's bytes, which tell the
//    routes that are read off the event loop.
namespace {

// The big firm's office serving its owner: the port and the owner's session.
struct ServedOffice {
    quint16 port = 0;
    QByteArray bearer;
};

ServedOffice& servedOffice()
{
    BigFirm::instance();
    static ServedOffice office = [] {
        const QString name = QStringLiteral("bench_patron");
        const AppUser owner = BigFirm::ownerAccount(name);
        OrvoServer::instance().start(0);
        const QString token = OrvoServer::instance().sessions().open(owner);
        return ServedOffice{OrvoServer::instance().port().value_or(0),
                            "Authorization: Bearer " + token.toUtf8() + "\r\n"};
    }();
    return office;
}

// A keep-alive connection of a client thread, read and written with the blocking calls.
class BlockingClient {
public:
    explicit BlockingClient(quint16 port)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(10000);
    }
    struct Answer {
        int status = 0;
        qint64 bytes = -1;
    };
    // One request and its whole reply; no status when none came.
    Answer get(const QByteArray& path, const QByteArray& bearer)
    {
        m_socket.write("GET " + path + " HTTP/1.1\r\nHost: office\r\n" + bearer + "\r\n");
        QByteArray in;
        qsizetype headEnd = -1;
        while ((headEnd = in.indexOf("\r\n\r\n")) < 0) {
            if (!m_socket.waitForReadyRead(60000)) return {};
            in += m_socket.readAll();
        }
        const QByteArray head = in.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:") + 15;
        const qint64 length = head.mid(at, head.indexOf('\r', at) - at).trimmed().toLongLong();
        qint64 have = in.size() - headEnd - 4;
        while (have < length) {
            if (!m_socket.waitForReadyRead(60000)) return {};
            have += m_socket.readAll().size();
        }
        return {head.mid(9, 3).toInt(), length};
    }

private:
    QTcpSocket m_socket;
};

// Runs the server's event loop on this thread until `work`, run on a thread of its own, ends.
void serveWhile(const std::function<void()>& work)
{
    QEventLoop loop;
    std::thread worker([&] {
        work();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec();
    worker.join();
}

// GET /health a few hundred times, a few milliseconds apart, each one timed, with `pulling` clients
// reading GET /documents over and over meanwhile.
void healthLatency(benchmark::State& state, int pulling)
{
    const ServedOffice& office = servedOffice();
    constexpr int kProbes = 400;
    constexpr qint64 kMostProbingMs = 20000;
    std::vector<double> ms;
    std::atomic<int> pulls{0};
    std::atomic<bool> failed{false};
    for (auto _ : state) {
        ms.clear();
        std::atomic<bool> probing{true};
        std::vector<std::thread> pullers;
        for (int i = 0; i < pulling; ++i) {
            pullers.emplace_back([&] {
                BlockingClient client(office.port);
                while (probing) {
                    if (client.get("/documents", office.bearer).status != 200) failed = true;
                    ++pulls;
                }
            });
        }
        serveWhile([&] {
            BlockingClient client(office.port);
            // The probes begin once the first pull is under way.
            std::this_thread::sleep_for(std::chrono::milliseconds(pulling > 0 ? 300 : 0));
            QElapsedTimer probingFor;
            probingFor.start();
            // A loop held for seconds at a time ends the probes early, with fewer of them.
            for (int i = 0; i < kProbes && probingFor.elapsed() < kMostProbingMs; ++i) {
                QElapsedTimer took;
                took.start();
                if (client.get("/health", {}).status != 200) failed = true;
                ms.push_back(double(took.nsecsElapsed()) / 1e6);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            probing = false;
            // The pulls under way end on the server's loop.
        });
        QEventLoop rest;
        std::thread ending([&] {
            for (std::thread& puller : pullers)
                puller.join();
            QMetaObject::invokeMethod(&rest, &QEventLoop::quit, Qt::QueuedConnection);
        });
        rest.exec();
        ending.join();
    }
    if (failed) state.SkipWithError("a request failed");
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double share) {
        return ms[std::min(ms.size() - 1, size_t(share * double(ms.size())))];
    };
    state.counters["p50Ms"] = at(0.50);
    state.counters["p99Ms"] = at(0.99);
    state.counters["maxMs"] = ms.back();
    state.counters["probes"] = double(ms.size());
    state.counters["documentPulls"] = double(pulls);
}

void BM_ServerHealthAlone(benchmark::State& state)
{
    healthLatency(state, 0);
}

void BM_ServerHealthWhileDocumentsArePulled(benchmark::State& state)
{
    healthLatency(state, 1);
}

// One GET of each route a client reads, on the big firm.
void BM_ServerGet(benchmark::State& state, const QByteArray& path)
{
    const ServedOffice& office = servedOffice();
    BlockingClient::Answer answer;
    for (auto _ : state) {
        double seconds = 0;
        serveWhile([&] {
            BlockingClient client(office.port);
            QElapsedTimer took;
            took.start();
            answer = client.get(path, office.bearer);
            seconds = double(took.nsecsElapsed()) / 1e9;
        });
        state.SetIterationTime(seconds);
    }
    // A file that the firm's stored path does not name still had its document looked up.
    if (answer.status != 200 && answer.status != 404) state.SkipWithError("the request failed");
    state.counters["replyBytes"] = double(answer.bytes);
}

QByteArray dueLimit()
{
    return QByteArray::number(Clock::nowMs() + 30LL * 24 * 60 * 60 * 1000);
}

}  // namespace

BENCHMARK(BM_ServerHealthAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ServerHealthWhileDocumentsArePulled)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_CAPTURE(BM_ServerGet, documents, QByteArrayLiteral("/documents"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, documents_employee,
                  "/documents/employee/" + QByteArray::number(BigFirm::kSampleWorkerId))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, documents_unassigned, QByteArrayLiteral("/documents/unassigned"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, documents_counts, QByteArrayLiteral("/documents/counts"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, documents_due, "/documents/due/" + dueLimit())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, documents_glance, "/documents/glance/" + dueLimit())
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, documents_overview,
                  "/documents/overview/" + QByteArray::number(Clock::nowMs()) + "/" + dueLimit() +
                      "/" + dueLimit() + "/SGK")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, file, QByteArrayLiteral("/files/25000"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, employees, QByteArrayLiteral("/employees"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, cash_books, QByteArrayLiteral("/cash/books"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, cash_balances, QByteArrayLiteral("/cash/balances"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, cash_entries,
                  "/cash/books/" + QByteArray::number(BigFirm::kSampleBookId) + "/entries")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, cash_receipts,
                  "/cash/books/" + QByteArray::number(BigFirm::kSampleBookId) + "/receipts")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, attendance_month,
                  "/puantaj/month/" + QByteArray::number(BigFirm::kFirstAttendanceYear) + "/5")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, stock_materials, QByteArrayLiteral("/stok-malzemeleri"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, projects, QByteArrayLiteral("/projects"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, project_financials, QByteArrayLiteral("/projects/1/financials"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, tasks, QByteArrayLiteral("/tasks"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ServerGet, service_requests, QByteArrayLiteral("/servis-talepleri"))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
