#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "big_firm.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "models/app_user.h"
#include "providers/app_state.h"
#include "server/http_limits.h"
#include "server/orvo_server.h"
#include "utils/clock.h"

// The office server of the big firm as its clients feel it, through real sockets on 127.0.0.1
// from threads of their own while the server runs on this thread's event loop, as it does on
// the office machine:
//  - GET /health, a route that reads nothing, without load and while another client pulls the
//    whole archive (GET /documents, about 30 MB) in a loop: counters p50Ms, p99Ms and maxMs.
//    Target: p99 at most 50 ms under the pull, so that the office's screens, which share the
//    loop, keep answering too.
//  - a technician's GET /servis-talepleri alone and while 1 or 8 other clients pull the archive
//    in a loop: counters p50Ms, p99Ms and maxMs. Target: p99 under 100 ms with 8 pulling, so
//    that a small list never waits behind the archive (the client gives up after 15 s).
//  - GET /health under a storm of 16 clients reading the lists and 4 writing (persons among
//    them), with the office's own state of persons beside the server as on the office machine:
//    counters p50Ms, p99Ms and maxMs, and the writes' p50 by kind. Target: p99 at most 50 ms.
//  - the owner's session and a login from addresses of their own, tried every 200 ms while one
//    login holds every connection it can open and four addresses hold their share, each
//    connection asking again every second: the share of tries served within 3 s and their p99.
//    Target: every try served.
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

// A keep-alive connection of a client thread, read and written with the blocking calls, from
// one of this machine's loopback addresses.
class BlockingClient {
public:
    explicit BlockingClient(quint16 port, const QHostAddress& from = QHostAddress::LocalHost)
    {
        m_socket.bind(from);
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        m_socket.waitForConnected(10000);
    }
    struct Answer {
        int status = 0;
        qint64 bytes = -1;
        QByteArray body;
    };
    bool open() const { return m_socket.state() == QAbstractSocket::ConnectedState; }
    // One request and its whole reply; no status when none came. The body is kept only when
    // asked for.
    Answer ask(const QByteArray& method, const QByteArray& path, const QByteArray& bearer,
               const QByteArray& body = {}, bool keepBody = false)
    {
        QByteArray request = method + " " + path + " HTTP/1.1\r\nHost: office\r\n" + bearer;
        if (!body.isEmpty()) {
            request += "Content-Type: application/json\r\nContent-Length: " +
                       QByteArray::number(body.size()) + "\r\n";
        }
        m_socket.write(request + "\r\n" + body);
        QByteArray in;
        qsizetype headEnd = -1;
        while ((headEnd = in.indexOf("\r\n\r\n")) < 0) {
            if (!m_socket.waitForReadyRead(60000)) return {};
            in += m_socket.readAll();
        }
        const QByteArray head = in.left(headEnd).toLower();
        const qsizetype at = head.indexOf("content-length:") + 15;
        const qint64 length = head.mid(at, head.indexOf('\r', at) - at).trimmed().toLongLong();
        QByteArray kept = keepBody ? in.mid(headEnd + 4) : QByteArray();
        qint64 have = in.size() - headEnd - 4;
        while (have < length) {
            if (!m_socket.waitForReadyRead(60000)) return {};
            const QByteArray piece = m_socket.readAll();
            have += piece.size();
            if (keepBody) kept += piece;
        }
        return {head.mid(9, 3).toInt(), length, kept};
    }
    Answer get(const QByteArray& path, const QByteArray& bearer)
    {
        return ask("GET", path, bearer);
    }

private:
    QTcpSocket m_socket;
};

QByteArray bearerOf(const AppUser& account)
{
    return "Authorization: Bearer " + OrvoServer::instance().sessions().open(account).toUtf8() +
           "\r\n";
}

// An account of the firm's office, made on the first ask, with the PIN "1234".
AppUser officeAccount(const QString& name, const QString& role, std::optional<qint64> person)
{
    ActivityQueries& accounts = DatabaseHelper::instance().activity();
    if (std::optional<AppUser> account = accounts.findUserByUsername(name)) {
        return *account;
    }
    return accounts.insertUser(
        AppUser(name, AppUser::hashPinSecure(name, QStringLiteral("1234")), role, person));
}

// The first of the firm's 40 technicians, who come after its 60 foremen.
constexpr qint64 kTechnicianId = 61;

QHostAddress loopback(int last)
{
    return QHostAddress(QStringLiteral("127.0.0.%1").arg(last));
}

// Milliseconds at the share of the sorted times; none taken gives -1.
double at(const std::vector<double>& sorted, double share)
{
    if (sorted.empty()) return -1;
    return sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
}

void putTimes(benchmark::State& state, std::vector<double> ms, const std::string& prefix = {})
{
    std::sort(ms.begin(), ms.end());
    state.counters[prefix + "p50Ms"] = at(ms, 0.50);
    state.counters[prefix + "p99Ms"] = at(ms, 0.99);
    state.counters[prefix + "maxMs"] = ms.empty() ? -1 : ms.back();
    state.counters[prefix + "count"] = double(ms.size());
}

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

// `count` clients reading the owner's whole archive (GET /documents) over and over while `going`.
std::vector<std::thread> pullArchive(int count, const std::atomic<bool>& going,
                                     std::atomic<int>& pulls, std::atomic<bool>& failed)
{
    std::vector<std::thread> pullers;
    for (int i = 0; i < count; ++i) {
        pullers.emplace_back([&going, &pulls, &failed] {
            const ServedOffice& office = servedOffice();
            BlockingClient client(office.port);
            while (going) {
                if (client.get("/documents", office.bearer).status != 200) failed = true;
                ++pulls;
            }
        });
    }
    return pullers;
}

// Asks `path` up to `probes` times, `gapMs` apart and for at most `mostMs`, each answer timed,
// with `pulling` clients reading the owner's whole archive over and over meanwhile; the probes
// begin `settleMs` after the pulls.
void probeWhilePulled(benchmark::State& state, int pulling, const QByteArray& path,
                      const QByteArray& bearer, int probes, qint64 mostMs, int settleMs, int gapMs,
                      const char* pullsCounter)
{
    const ServedOffice& office = servedOffice();
    std::vector<double> ms;
    std::atomic<int> pulls{0};
    std::atomic<bool> failed{false};
    for (auto _ : state) {
        ms.clear();
        std::atomic<bool> probing{true};
        std::vector<std::thread> pullers = pullArchive(pulling, probing, pulls, failed);
        serveWhile([&] {
            BlockingClient client(office.port);
            std::this_thread::sleep_for(std::chrono::milliseconds(pulling > 0 ? settleMs : 0));
            QElapsedTimer probingFor;
            probingFor.start();
            // A loop held for seconds at a time ends the probes early, with fewer of them.
            for (int i = 0; i < probes && probingFor.elapsed() < mostMs; ++i) {
                QElapsedTimer took;
                took.start();
                if (client.get(path, bearer).status != 200) failed = true;
                ms.push_back(double(took.nsecsElapsed()) / 1e6);
                std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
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
    putTimes(state, ms);
    state.counters[pullsCounter] = double(pulls);
}

// GET /health a few hundred times, a few milliseconds apart, with `pulling` clients reading
// GET /documents over and over meanwhile.
void healthLatency(benchmark::State& state, int pulling)
{
    probeWhilePulled(state, pulling, "/health", {}, 400, 20000, 300, 5, "documentPulls");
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

// The technician's list, asked every 20 ms for at most 30 s (a hundred times at most), while
// `pulling` clients read the owner's whole archive over and over.
void BM_ServerServiceListWhileArchiveIsPulled(benchmark::State& state)
{
    servedOffice();  // the account is made in the served firm
    const QByteArray technician = bearerOf(officeAccount(
        QStringLiteral("bench_teknisyen"), QStringLiteral("personel"), kTechnicianId));
    probeWhilePulled(state, int(state.range(0)), "/servis-talepleri", technician, 100, 30000, 500,
                     20, "archivePulls");
}

// The office's own state of persons, as the office machine keeps it beside its server, for as
// long as it lives.
class OfficeState {
public:
    OfficeState()
    {
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }
    ~OfficeState()
    {
        m_state.reset();
        DataRepository::setInstance(nullptr);
    }
    OfficeState(const OfficeState&) = delete;
    OfficeState& operator=(const OfficeState&) = delete;

private:
    std::unique_ptr<AppState> m_state;
};

// GET /health every 5 ms for 20 s while 16 clients read the lists that clients read and 4
// write persons, tasks and cash entries, each as fast as it is answered.
void BM_ServerHealthDuringStorm(benchmark::State& state)
{
    const ServedOffice& office = servedOffice();
    const QByteArray technician = bearerOf(officeAccount(
        QStringLiteral("bench_teknisyen"), QStringLiteral("personel"), kTechnicianId));
    const OfficeState officeState;
    constexpr qint64 kStormMs = 20000;
    const QByteArray book = QByteArray::number(BigFirm::kSampleBookId);
    struct Read {
        QByteArray path;
        bool technician;
    };
    const Read reads[] = {
        {"/employees", false},
        {"/cash/books", false},
        {"/cash/balances", false},
        {"/cash/books/" + book + "/entries", false},
        {"/puantaj/month/" + QByteArray::number(BigFirm::kFirstAttendanceYear) + "/5", false},
        {"/servis-talepleri", true},
        {"/projects", false},
        {"/stok-malzemeleri", false},
        {"/documents/counts", false},
        {"/documents/employee/" + QByteArray::number(BigFirm::kSampleWorkerId), false},
        {"/onay-talepleri", false},
    };
    enum Kind { personAdded, personChanged, taskAdded, entryAdded, kinds };
    const char* const kindNames[kinds] = {"postEmployees", "putEmployees", "postTasks",
                                          "postCashEntries"};
    std::vector<double> health;
    std::vector<double> writeMs[kinds];
    std::mutex writeMutex;
    std::atomic<int> readsDone{0};
    std::atomic<int> failures{0};
    for (auto _ : state) {
        health.clear();
        std::atomic<bool> storming{true};
        std::vector<std::thread> clients;
        for (int i = 0; i < 16; ++i) {
            clients.emplace_back([&, i] {
                BlockingClient client(office.port);
                for (int n = i; storming; ++n) {
                    const Read& read = reads[n % std::size(reads)];
                    const int status =
                        client.get(read.path, read.technician ? technician : office.bearer).status;
                    if (status != 200) ++failures;
                    ++readsDone;
                }
            });
        }
        for (int i = 0; i < 4; ++i) {
            clients.emplace_back([&, i] {
                BlockingClient client(office.port);
                std::optional<qint64> person;
                for (int n = 0; storming; ++n) {
                    const Kind kind = Kind((n + i) % kinds);
                    const QByteArray tag = QByteArray::number(i) + "-" + QByteArray::number(n);
                    QElapsedTimer took;
                    took.start();
                    BlockingClient::Answer answer;
                    switch (kind) {
                    case personAdded:
                        answer = client.ask(
                            "POST", "/employees", office.bearer,
                            R"({"fullName":"Fırtına Kişi )" + tag + R"(","role":"calisan"})", true);
                        if (answer.status == 200) {
                            person = QJsonDocument::fromJson(answer.body)
                                         .object()
                                         .value(QLatin1String("id"))
                                         .toInteger();
                        }
                        break;
                    case personChanged:
                        if (!person) continue;
                        answer = client.ask(
                            "PUT", "/employees/" + QByteArray::number(*person), office.bearer,
                            R"({"fullName":"Fırtına Değişen )" + tag + R"(","role":"calisan"})");
                        break;
                    case taskAdded:
                        answer = client.ask("POST", "/tasks", office.bearer,
                                            R"({"title":"Fırtına görevi )" + tag + R"(","due":)" +
                                                QByteArray::number(Clock::nowMs()) + "}");
                        break;
                    case entryAdded:
                        answer =
                            client.ask("POST", "/cash/books/" + book + "/entries", office.bearer,
                                       R"({"amount":125.5,"isIncome":1,"note":"Fırtına )" + tag +
                                           R"(","ts":)" + QByteArray::number(Clock::nowMs()) + "}");
                        break;
                    case kinds:
                        break;
                    }
                    if (answer.status != 200) ++failures;
                    const std::lock_guard lock(writeMutex);
                    writeMs[kind].push_back(double(took.nsecsElapsed()) / 1e6);
                }
            });
        }
        serveWhile([&] {
            BlockingClient client(office.port);
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            QElapsedTimer storm;
            storm.start();
            while (storm.elapsed() < kStormMs) {
                QElapsedTimer took;
                took.start();
                if (client.get("/health", {}).status != 200) ++failures;
                health.push_back(double(took.nsecsElapsed()) / 1e6);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            storming = false;
            for (std::thread& other : clients)
                other.join();
        });
    }
    if (failures > 0) state.SkipWithError("a request failed");
    putTimes(state, health);
    for (int kind = 0; kind < kinds; ++kind) {
        std::sort(writeMs[kind].begin(), writeMs[kind].end());
        state.counters[std::string(kindNames[kind]) + "P50Ms"] = at(writeMs[kind], 0.5);
    }
    state.counters["reads"] = double(readsDone);
}

// Connections that each asked once and, while `holding`, ask again every second.
struct Holder {
    std::thread thread;
    std::atomic<int> served{0};
};

void hold(Holder& holder, quint16 port, int count, const QHostAddress& from, const QByteArray& path,
          const QByteArray& bearer, const std::atomic<bool>& holding)
{
    holder.thread = std::thread([&holder, port, count, from, path, bearer, &holding] {
        std::vector<std::unique_ptr<BlockingClient>> clients;
        for (int i = 0; i < count; ++i) {
            clients.push_back(std::make_unique<BlockingClient>(port, from));
            holder.served += clients.back()->get(path, bearer).status == 200;
        }
        while (holding) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            for (auto& client : clients) {
                if (holding && client->open()) client->get(path, bearer);
            }
        }
    });
}

// The owner's session and a login tried every 200 ms for 10 s while one login holds every
// connection it can open (288) and four addresses hold 64 each, every one asking again every
// second.
void BM_ServerOwnerAndLoginWhileConnectionsAreHeld(benchmark::State& state)
{
    const ServedOffice& office = servedOffice();
    const QByteArray worker =
        bearerOf(officeAccount(QStringLiteral("bench_usta"), QStringLiteral("personel"), {}));
    const QByteArray login = R"({"username":"bench_patron","pin":"1234"})";
    const HttpLimits limits;
    constexpr qint64 kTryingMs = 10000;
    std::vector<double> ownerMs;
    std::vector<double> loginMs;
    int ownerTries = 0;
    int loginTries = 0;
    int workerHeld = 0;
    int healthHeld = 0;
    for (auto _ : state) {
        std::atomic<bool> holding{true};
        Holder holders[8];
        for (int i = 0; i < 4; ++i) {
            hold(holders[i], office.port, (limits.maxConnections + limits.sessionReserve) / 4,
                 loopback(10), "/documents", worker, holding);
            hold(holders[4 + i], office.port, limits.maxConnectionsPerAddress, loopback(20 + i),
                 "/health", {}, holding);
        }
        serveWhile([&] {
            std::this_thread::sleep_for(std::chrono::seconds(3));
            QElapsedTimer trying;
            trying.start();
            while (trying.elapsed() < kTryingMs) {
                const auto tryOnce = [&](const QHostAddress& from, const QByteArray& method,
                                         const QByteArray& path, const QByteArray& bearer,
                                         const QByteArray& body, std::vector<double>& ms) {
                    QElapsedTimer took;
                    took.start();
                    BlockingClient client(office.port, from);
                    if (client.ask(method, path, bearer, body).status == 200 &&
                        took.elapsed() < 3000) {
                        ms.push_back(double(took.nsecsElapsed()) / 1e6);
                    }
                };
                tryOnce(loopback(11), "GET", "/cash/books", office.bearer, {}, ownerMs);
                ++ownerTries;
                tryOnce(loopback(12), "POST", "/login", {}, login, loginMs);
                ++loginTries;
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            }
            holding = false;
            for (Holder& holder : holders)
                holder.thread.join();
        });
        workerHeld = 0;
        healthHeld = 0;
        for (int i = 0; i < 4; ++i) {
            workerHeld += holders[i].served;
            healthHeld += holders[4 + i].served;
        }
    }
    state.counters["ownerServedPct"] = 100.0 * double(ownerMs.size()) / std::max(1, ownerTries);
    state.counters["loginServedPct"] = 100.0 * double(loginMs.size()) / std::max(1, loginTries);
    putTimes(state, ownerMs, "owner");
    putTimes(state, loginMs, "login");
    state.counters["workerConnectionsServed"] = workerHeld;
    state.counters["healthConnectionsServed"] = healthHeld;
}

}  // namespace

BENCHMARK(BM_ServerHealthAlone)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ServerHealthWhileDocumentsArePulled)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ServerServiceListWhileArchiveIsPulled)
    ->Arg(0)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ServerHealthDuringStorm)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ServerOwnerAndLoginWhileConnectionsAreHeld)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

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
