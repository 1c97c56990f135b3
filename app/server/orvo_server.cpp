#include "server/orvo_server.h"

#include <QElapsedTimer>
#include <QHostAddress>

#include <algorithm>
#include <chrono>
#include <cmath>

#include <QCoroFuture>
#include <QCoroTimer>

#include "db/database_helper.h"
#include "models/user_role.h"
#include "modules/department_access.h"
#include "server/approval_routes.h"
#include "server/attendance_routes.h"
#include "server/cash_routes.h"
#include "server/document_routes.h"
#include "server/file_routes.h"
#include "server/http_connection.h"
#include "server/http_error.h"
#include "server/http_listener.h"
#include "server/list_routes.h"
#include "server/login_route.h"
#include "server/person_routes.h"
#include "server/project_routes.h"
#include "server/server_request.h"
#include "server/servis_talebi_routes.h"
#include "server/site_report_routes.h"
#include "server/task_routes.h"
#include "services/cloudflare_tunnel_service.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

using Handler = ServerReply (*)(const ServerRequest&, const AppUser&);
using Lane = OrvoServer::Lane;
// Where the request is answered.
using LaneOf = Lane (*)(const ServerRequest&, const AppUser&);

// One row of the router's family table: which paths it takes, the module gate in front of
// it, its handler and where its requests are answered.
struct Family {
    const char* first;
    int exactSegments;   // 0: any length
    const char* method;  // nullptr: any
    const char* last;    // nullptr: any
    const char* module;  // nullptr: no gate
    const char* refusal;
    Handler handler;
    LaneOf lane;  // nullptr: every request on the owner's thread
};

ServerReply persons(const ServerRequest& r, const AppUser& u)
{
    return PersonRoutes::handle(r, u);
}
ServerReply documents(const ServerRequest& r, const AppUser& u)
{
    return DocumentRoutes::handle(r, u);
}
ServerReply files(const ServerRequest& r, const AppUser& u)
{
    return FileRoutes::handle(r, u);
}
ServerReply cash(const ServerRequest& r, const AppUser&)
{
    return CashRoutes::handle(r);
}
ServerReply attendance(const ServerRequest& r, const AppUser&)
{
    return AttendanceRoutes::handle(r);
}
ServerReply tasks(const ServerRequest& r, const AppUser&)
{
    return TaskRoutes::handle(r);
}
ServerReply siteReports(const ServerRequest& r, const AppUser&)
{
    return SiteReportRoutes::handle(r);
}
ServerReply approvals(const ServerRequest& r, const AppUser& u)
{
    return ApprovalRoutes::handle(r, u);
}
ServerReply lists(const ServerRequest& r, const AppUser&)
{
    return ListRoutes::handle(r);
}
ServerReply serviceRequests(const ServerRequest& r, const AppUser& u)
{
    return ServisTalebiRoutes::handle(r, u);
}
ServerReply projects(const ServerRequest& r, const AppUser& u)
{
    return ProjectRoutes::list(r, u);
}
ServerReply financials(const ServerRequest& r, const AppUser& u)
{
    return ProjectRoutes::financials(r, u);
}

// Reads that take longer than a frame on a big firm (bench/server_latency_bench.cpp) run aside:
// the lists and whatever scans a table. A lookup of one row, a kept body and every write stay on
// the owner's thread, where the program's screens run too. The reads aside that answer the
// whole firm's rows of a table that grows with its work (the archive, every task, every
// service request) take the large lane; one person's or one technician's rows, a book's, a
// month's, the counts and the catalogues take the small lane and never wait behind them.
bool isRead(const ServerRequest& r)
{
    return r.method() == QLatin1String("GET");
}
Lane smallRead(const ServerRequest& r, const AppUser&)
{
    return isRead(r) ? Lane::small : Lane::here;
}
Lane smallList(const ServerRequest& r, const AppUser&)
{
    return r.is("GET", 1) ? Lane::small : Lane::here;
}
Lane largeList(const ServerRequest& r, const AppUser&)
{
    return r.is("GET", 1) ? Lane::large : Lane::here;
}
// The whole list for the owner; another account's own rows are few.
Lane ownersList(const ServerRequest& r, const AppUser& u)
{
    return !r.is("GET", 1) ? Lane::here : UserRole::isPatron(u.role) ? Lane::large : Lane::small;
}
Lane personList(const ServerRequest& r, const AppUser& u)
{
    return r.is("GET", 1) && !PersonRoutes::keptList(u) ? Lane::large : Lane::here;
}
// The owner's reads of the whole archive; a person's documents and the counts are small.
Lane documentRead(const ServerRequest& r, const AppUser& u)
{
    if (!isRead(r)) {
        return Lane::here;
    }
    const QString part = r.segment(1);
    const bool whole = r.size() == 1 || part == QLatin1String("unassigned") ||
                       part == QLatin1String("due") || part == QLatin1String("glance") ||
                       part == QLatin1String("overview");
    return whole && UserRole::isPatron(u.role) ? Lane::large : Lane::small;
}
// The balances, and a book's entries and receipts; the book list is small and kept.
Lane cashRead(const ServerRequest& r, const AppUser&)
{
    const bool aside = isRead(r) && (r.is("GET", 2) ? r.segment(1) == QLatin1String("balances")
                                                    : r.segment(1) == QLatin1String("books"));
    return aside ? Lane::small : Lane::here;
}

const char* const kOwnerOnly = "Bu bölüm sadece Patron içindir";

// A name without an account answered without its hash waits as long as a check takes, but
// never longer than this, however long the checks queue.
constexpr long kLongestStandInMs = 2000;

const Family kFamilies[] = {
    {"employees", 0, nullptr, nullptr, nullptr, nullptr, persons, personList},
    {"documents", 0, nullptr, nullptr, nullptr, nullptr, documents, documentRead},
    {"files", 2, "GET", nullptr, nullptr, nullptr, files, smallRead},
    {"cash", 0, nullptr, nullptr, "kasa", "Bu bölüm sadece Patron ve Muhasebe içindir", cash,
     cashRead},
    {"puantaj", 0, nullptr, nullptr, "puantaj", "Bu bölüm sadece Patron, İK ve Şantiye içindir",
     attendance, smallRead},
    {"tasks", 0, nullptr, nullptr, nullptr, nullptr, tasks, largeList},
    {"site-reports", 0, nullptr, nullptr, "site-reports",
     "Bu bölüm sadece Patron ve Şantiye içindir", siteReports, largeList},
    {"onay-talepleri", 0, nullptr, nullptr, nullptr, nullptr, approvals, ownersList},
    {"alis-faturalari", 0, nullptr, nullptr, "alisfatura", kOwnerOnly, lists, largeList},
    {"satin-alma", 0, nullptr, nullptr, "satinalma", kOwnerOnly, lists, largeList},
    {"teklifler", 0, nullptr, nullptr, "teklif", kOwnerOnly, lists, largeList},
    {"projects", 1, nullptr, nullptr, nullptr, nullptr, projects, smallList},
    {"satislar", 1, nullptr, nullptr, "satis", "Bu bölüm sadece Patron veya Muhasebe içindir",
     lists, largeList},
    {"servis-talepleri", 0, nullptr, nullptr, nullptr, nullptr, serviceRequests, ownersList},
    {"stok-malzemeleri", 1, "GET", nullptr, nullptr, nullptr, lists, smallList},
    {"projects", 3, nullptr, "financials", nullptr, nullptr, financials, nullptr},
};

bool takes(const Family& family, const ServerRequest& request)
{
    return request.segment(0) == QLatin1String(family.first) &&
           (family.exactSegments == 0 || request.size() == family.exactSegments) &&
           (!family.method || request.method() == QLatin1String(family.method)) &&
           (!family.last || request.segments().constLast() == QLatin1String(family.last));
}

// The family that takes the request, once the account passes its module gate.
const Family& familyOf(const ServerRequest& request, const AppUser& user)
{
    for (const Family& family : kFamilies) {
        if (!takes(family, request)) {
            continue;
        }
        if (family.module && !DepartmentAccess::canAccessModule(
                                 user.department, QLatin1String(family.module), user.role)) {
            throw HttpError::forbidden(QString::fromUtf8(family.refusal));
        }
        return family;
    }
    throw HttpError::notFound();
}

}  // namespace

OrvoServer& OrvoServer::instance()
{
    static OrvoServer server;
    return server;
}

OrvoServer::OrvoServer()
    : m_tunnelRuns([] { return CloudflareTunnelService::instance().isRunning(); })
{
    DataChangeHub* hub = &DatabaseHelper::instance().changes();
    QObject::connect(hub, &DataChangeHub::changed, hub, [this](const QStringList& tables) {
        if (tables.contains(QLatin1String("app_users"))) {
            ++m_accountChanges;
        }
    });
}

void OrvoServer::start(quint16 port)
{
    if (m_listener) {
        return;
    }
    auto* listener = new HttpListener(
        m_limits,
        [this](ServerRequest request, HttpResponder responder) {
            handle(std::move(request), std::move(responder));
        },
        [this](const HttpHead& head) -> std::optional<qint64> {
            const std::optional<QString> token = ServerRequest::bearerOf(head);
            return token ? m_sessions.accountOf(*token) : std::nullopt;
        });
    listener->setLoopbackShared([this] { return m_tunnelRuns && m_tunnelRuns(); });
    if (!listener->listen(QHostAddress::AnyIPv4, port)) {
        const QString reason = listener->errorString();
        delete listener;
        throw AppError(reason, ErrorKind::socketException);
    }
    m_listener = listener;
}

void OrvoServer::stop()
{
    ++m_generation;
    m_sessions.clear();
    m_throttle = LoginThrottle();
    if (!m_listener) {
        return;
    }
    m_listener->close();
    m_listener->abortAll();
    // A stop from inside a request must not pull the connection from under its handler.
    if (m_handling) {
        m_listener->deleteLater();
    } else {
        delete m_listener;
    }
    m_listener = nullptr;
}

std::optional<quint16> OrvoServer::port() const
{
    if (!m_listener || !m_listener->isListening()) {
        return std::nullopt;
    }
    return m_listener->serverPort();
}

int OrvoServer::connectionCount() const
{
    return m_listener ? m_listener->connectionCount() : 0;
}

qint64 OrvoServer::bufferedBytes() const
{
    return m_listener ? m_listener->bufferedBytes() : 0;
}

void OrvoServer::setTunnelCheck(std::function<bool()> tunnelRuns)
{
    m_tunnelRuns = std::move(tunnelRuns);
}

QString OrvoServer::senderOf(const ServerRequest& request) const
{
    // The tunnel's program reaches the server on this machine's own address; behind it the
    // provider names the client. From anywhere else that header is the client's own say.
    const QHostAddress peer(request.peerAddress());
    if (peer.isLoopback() && !request.forwardedFor().isEmpty() && m_tunnelRuns && m_tunnelRuns()) {
        return QStringLiteral("tunnel:") + request.forwardedFor();
    }
    return request.peerAddress();
}

void OrvoServer::handle(ServerRequest request, HttpResponder responder)
{
    if (request.is("POST", 1) && request.segment(0) == QLatin1String("login")) {
        login(std::move(request), std::move(responder));
        return;
    }
    m_handling = true;
    Routed routed;
    try {
        routed = route(request);
    } catch (...) {
        routed.reply = ServerReply::fromException(std::current_exception());
    }
    m_handling = false;
    if (routed.read) {
        readAside(routed.lane, std::move(routed.read), std::move(responder));
        return;
    }
    responder.send(routed.reply);
}

DatabaseReader& OrvoServer::readerOf(Lane lane)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    return lane == Lane::large ? db.serverReader() : db.serverSmallReader();
}

QCoro::Task<> OrvoServer::readAside(Lane lane, std::function<ServerReply()> read,
                                    HttpResponder responder)
{
    ServerReply reply;
    try {
        // Made apart from the co_await, which must not hold the read's temporaries.
        QFuture<ServerReply> reading = readerOf(lane).run([read = std::move(read)] {
            try {
                return read();
            } catch (...) {
                return ServerReply::fromException(std::current_exception());
            }
        });
        reply = co_await reading;
    } catch (...) {
        // The reading connection could not be opened.
        reply = ServerReply::fromException(std::current_exception());
    }
    responder.send(reply);
}

OrvoServer::Routed OrvoServer::route(const ServerRequest& request)
{
    if (request.is("GET", 0)) {
        return {ServerReply::json(QByteArrayLiteral("{\"ok\":true,\"app\":\"Orvanta\"}"))};
    }
    if (request.is("GET", 1) && request.segment(0) == QLatin1String("health")) {
        return {ServerReply::ok()};
    }
    if (request.is("POST", 1) && request.segment(0) == QLatin1String("logout")) {
        if (request.bearerToken()) {
            m_sessions.close(*request.bearerToken());
        }
        return {ServerReply::ok()};
    }
    const std::optional<AppUser> user = authenticate(request);
    if (!user) {
        throw HttpError(401, QStringLiteral("Giriş gerekli"));
    }
    const Family& family = familyOf(request, *user);
    const Lane lane = family.lane ? family.lane(request, *user) : Lane::here;
    if (lane != Lane::here) {
        return {
            {},
            [handler = family.handler, request, user = *user] { return handler(request, user); },
            lane};
    }
    return {family.handler(request, *user)};
}

ServerReply OrvoServer::answerHere(const ServerRequest& request, const AppUser& user)
{
    try {
        return familyOf(request, user).handler(request, user);
    } catch (...) {
        return ServerReply::fromException(std::current_exception());
    }
}

quint64 OrvoServer::accountsVersion() const
{
    // A database opened anew (after a restore) holds other accounts under the same names.
    return (quint64(DatabaseHelper::instance().openCount()) << 32) ^ m_accountChanges;
}

std::optional<AppUser> OrvoServer::authenticate(const ServerRequest& request)
{
    if (!request.bearerToken()) {
        return std::nullopt;
    }
    const QString& token = *request.bearerToken();
    SessionStore::Session* session = m_sessions.touch(token);
    if (!session) {
        return std::nullopt;
    }
    // A deactivated, removed or changed account takes effect at the next request: the account
    // is read again whenever the accounts table has changed since it was last read.
    const quint64 version = accountsVersion();
    if (!session->account || session->accountVersion != version) {
        std::optional<AppUser> user =
            DatabaseHelper::instance().activity().findUserByUsername(session->username);
        if (!user || user->id != session->userId || !user->active) {
            m_sessions.close(token);
            return std::nullopt;
        }
        session->account = std::move(user);
        session->accountVersion = version;
    }
    return session->account;
}

namespace {

// Ends the sender's turn at the throttle however the login coroutine ends, unless the server
// was stopped meanwhile and its throttle is another.
class LoginTurn {
public:
    LoginTurn(LoginThrottle& throttle, QString sender, const quint64& generation)
        : m_throttle(throttle),
          m_sender(std::move(sender)),
          m_generation(generation),
          m_startedIn(generation)
    {}
    ~LoginTurn()
    {
        if (m_generation == m_startedIn) {
            m_throttle.finish(m_sender, outcome, Clock::nowMs());
        }
    }
    LoginTurn(const LoginTurn&) = delete;
    LoginTurn& operator=(const LoginTurn&) = delete;

    bool serverStopped() const { return m_generation != m_startedIn; }

    LoginThrottle::Outcome outcome = LoginThrottle::Outcome::abandoned;

private:
    LoginThrottle& m_throttle;
    QString m_sender;
    const quint64& m_generation;
    quint64 m_startedIn;
};

}  // namespace

QCoro::Task<> OrvoServer::login(ServerRequest request, HttpResponder responder)
{
    LoginRoute::Credentials credentials;
    try {
        credentials = LoginRoute::read(request);
    } catch (...) {
        responder.send(ServerReply::fromException(std::current_exception()));
        co_return;
    }
    const QString sender = senderOf(request);
    const LoginThrottle::Admission admission = m_throttle.admit(sender, Clock::nowMs());
    if (admission.kind == LoginThrottle::Admission::Kind::refused) {
        // Not checked, so not called wrong: the sender is told when to try again.
        responder.send(LoginRoute::tooMany(admission.waitMs));
        co_return;
    }
    LoginTurn turn(m_throttle, sender, m_generation);
    ServerReply reply;
    try {
        if (admission.kind == LoginThrottle::Admission::Kind::after) {
            co_await QCoro::sleepFor(std::chrono::milliseconds(admission.waitMs));
        }
        // A client that left is owed nothing, and its attempt counts for nothing.
        if (turn.serverStopped() || !responder.waiting()) {
            co_return;
        }
        const LoginRoute::Account account = LoginRoute::lookUp(credentials);
        LoginRoute::Verdict verdict;
        if (!account.pinHash && !m_throttle.takeUnknownCheck(Clock::nowMs())) {
            // Past the rate of made-up names: no hash, but the answer takes as long.
            const long waitMs = std::clamp(std::lround(m_checkMs), 1L, kLongestStandInMs);
            co_await QCoro::sleepFor(std::chrono::milliseconds(waitMs));
        } else {
            QElapsedTimer took;
            took.start();
            verdict = co_await LoginRoute::verifyOnPool(credentials, account);
            m_checkMs = 0.8 * m_checkMs + 0.2 * double(took.elapsed());
        }
        if (turn.serverStopped() || !responder.waiting()) {
            co_return;
        }
        reply = LoginRoute::complete(credentials, account, verdict, m_sessions);
        turn.outcome = reply.status == 401 ? LoginThrottle::Outcome::failed
                                           : LoginThrottle::Outcome::succeeded;
    } catch (...) {
        if (turn.serverStopped()) {
            co_return;
        }
        reply = ServerReply::fromException(std::current_exception());
    }
    responder.send(reply);
}
