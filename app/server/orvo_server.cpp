#include "server/orvo_server.h"

#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QTcpSocket>

#include <memory>

#include "db/database_helper.h"
#include "modules/department_access.h"
#include "server/approval_routes.h"
#include "server/attendance_routes.h"
#include "server/capped_tcp_server.h"
#include "server/cash_routes.h"
#include "server/document_routes.h"
#include "server/file_routes.h"
#include "server/http_error.h"
#include "server/http_transport.h"
#include "server/list_routes.h"
#include "server/login_route.h"
#include "server/person_routes.h"
#include "server/project_routes.h"
#include "server/server_request.h"
#include "server/servis_talebi_routes.h"
#include "server/site_report_routes.h"
#include "server/task_routes.h"
#include "services/timer_source.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

using Handler = ServerReply (*)(const ServerRequest&, const AppUser&);

// One row of the router's family table: which paths it takes, the module gate in front of
// it, and its handler.
struct Family {
    const char* first;
    int exactSegments;   // 0: any length
    const char* method;  // nullptr: any
    const char* last;    // nullptr: any
    const char* module;  // nullptr: no gate
    const char* refusal;
    Handler handler;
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

const char* const kOwnerOnly = "Bu bölüm sadece Patron içindir";

const Family kFamilies[] = {
    {"employees", 0, nullptr, nullptr, nullptr, nullptr, persons},
    {"documents", 0, nullptr, nullptr, nullptr, nullptr, documents},
    {"files", 2, "GET", nullptr, nullptr, nullptr, files},
    {"cash", 0, nullptr, nullptr, "kasa", "Bu bölüm sadece Patron ve Muhasebe içindir", cash},
    {"puantaj", 0, nullptr, nullptr, "puantaj", "Bu bölüm sadece Patron, İK ve Şantiye içindir",
     attendance},
    {"tasks", 0, nullptr, nullptr, nullptr, nullptr, tasks},
    {"site-reports", 0, nullptr, nullptr, "site-reports",
     "Bu bölüm sadece Patron ve Şantiye içindir", siteReports},
    {"onay-talepleri", 0, nullptr, nullptr, nullptr, nullptr, approvals},
    {"alis-faturalari", 0, nullptr, nullptr, "alisfatura", kOwnerOnly, lists},
    {"satin-alma", 0, nullptr, nullptr, "satinalma", kOwnerOnly, lists},
    {"teklifler", 0, nullptr, nullptr, "teklif", kOwnerOnly, lists},
    {"projects", 1, nullptr, nullptr, nullptr, nullptr, projects},
    {"satislar", 1, nullptr, nullptr, "satis", "Bu bölüm sadece Patron veya Muhasebe içindir",
     lists},
    {"servis-talepleri", 0, nullptr, nullptr, nullptr, nullptr, serviceRequests},
    {"stok-malzemeleri", 1, "GET", nullptr, nullptr, nullptr, lists},
    {"projects", 3, nullptr, "financials", nullptr, nullptr, financials},
};

bool takes(const Family& family, const ServerRequest& request)
{
    return request.segment(0) == QLatin1String(family.first) &&
           (family.exactSegments == 0 || request.size() == family.exactSegments) &&
           (!family.method || request.method() == QLatin1String(family.method)) &&
           (!family.last || request.segments().constLast() == QLatin1String(family.last));
}

}  // namespace

OrvoServer& OrvoServer::instance()
{
    static OrvoServer server;
    return server;
}

void OrvoServer::start(quint16 port)
{
    if (m_transport) {
        return;
    }
    auto listener = std::make_unique<CappedTcpServer>(kMaxBodyBytes);
    if (!listener->listen(QHostAddress::AnyIPv4, port)) {
        throw AppError(listener->errorString(), ErrorKind::socketException);
    }
    auto* transport = new HttpTransport(
        [this](const QHttpServerRequest& request, QHttpServerResponder&& responder,
               QTcpSocket* socket) { handle(request, std::move(responder), socket); });
    listener->setParent(transport);
    transport->bind(listener.release());
    m_transport = transport;
}

void OrvoServer::stop()
{
    ++m_generation;
    m_sessions.clear();
    m_throttle = LoginThrottle();
    if (!m_transport) {
        return;
    }
    for (QTcpServer* listener : m_transport->servers()) {
        listener->close();
    }
    for (QTcpSocket* socket : m_transport->findChildren<QTcpSocket*>()) {
        socket->abort();
    }
    // A stop from inside a request must not pull the socket from under its handler.
    if (m_handling) {
        m_transport->deleteLater();
    } else {
        delete m_transport;
    }
    m_transport = nullptr;
}

std::optional<quint16> OrvoServer::port() const
{
    if (!m_transport || m_transport->servers().isEmpty()) {
        return std::nullopt;
    }
    return m_transport->servers().constFirst()->serverPort();
}

void OrvoServer::handle(const QHttpServerRequest& httpRequest, QHttpServerResponder&& responder,
                        QTcpSocket* socket)
{
    m_handling = true;
    const ServerRequest request = ServerRequest::fromHttp(httpRequest);
    ServerReply reply;
    try {
        if (request.body().size() > kMaxBodyBytes) {
            throw HttpError::badRequest(QStringLiteral("İstek gövdesi çok büyük"));
        }
        if (request.is("POST", 1) && request.segment(0) == QLatin1String("login")) {
            m_handling = false;
            login(request, std::move(responder), socket);
            return;
        }
        reply = route(request);
    } catch (...) {
        reply = ServerReply::fromException(std::current_exception());
    }
    send(responder, reply);
    m_handling = false;
}

ServerReply OrvoServer::route(const ServerRequest& request)
{
    if (request.is("GET", 0)) {
        return ServerReply::json(QByteArrayLiteral("{\"ok\":true,\"app\":\"Orvanta\"}"));
    }
    if (request.is("GET", 1) && request.segment(0) == QLatin1String("health")) {
        return ServerReply::ok();
    }
    if (request.is("POST", 1) && request.segment(0) == QLatin1String("logout")) {
        if (request.bearerToken()) {
            m_sessions.close(*request.bearerToken());
        }
        return ServerReply::ok();
    }
    const std::optional<AppUser> user = authenticate(request);
    if (!user) {
        throw HttpError(401, QStringLiteral("Giriş gerekli"));
    }
    for (const Family& family : kFamilies) {
        if (!takes(family, request)) {
            continue;
        }
        if (family.module && !DepartmentAccess::canAccessModule(
                                 user->department, QLatin1String(family.module), user->role)) {
            throw HttpError::forbidden(QString::fromUtf8(family.refusal));
        }
        return family.handler(request, *user);
    }
    throw HttpError::notFound();
}

std::optional<AppUser> OrvoServer::authenticate(const ServerRequest& request)
{
    if (!request.bearerToken()) {
        return std::nullopt;
    }
    const QString& token = *request.bearerToken();
    const std::optional<SessionStore::Session> session = m_sessions.touch(token);
    if (!session) {
        return std::nullopt;
    }
    // Read the account again on every request: a deactivated, removed or changed account
    // takes effect at once.
    std::optional<AppUser> user =
        DatabaseHelper::instance().activity().findUserByUsername(session->username);
    if (!user || user->id != session->userId || !user->active) {
        m_sessions.close(token);
        return std::nullopt;
    }
    return user;
}

void OrvoServer::login(const ServerRequest& request, QHttpServerResponder&& responder,
                       QTcpSocket* socket)
{
    LoginRoute::Credentials credentials;
    try {
        credentials = LoginRoute::read(request);
    } catch (...) {
        send(responder, ServerReply::fromException(std::current_exception()));
        return;
    }
    const std::optional<qint64> wait = m_throttle.reserve(credentials.username, Clock::nowMs());
    if (!wait) {
        send(responder, LoginRoute::refusal());
        return;
    }
    auto held = std::make_shared<QHttpServerResponder>(std::move(responder));
    auto check = [this, credentials, held, connection = QPointer<QTcpSocket>(socket),
                  generation = m_generation] {
        if (generation != m_generation || !connection ||
            connection->state() != QAbstractSocket::ConnectedState) {
            m_throttle.finish(credentials.username, false, Clock::nowMs());
            return;
        }
        ServerReply reply;
        try {
            reply = LoginRoute::attempt(credentials, m_sessions);
        } catch (...) {
            reply = ServerReply::fromException(std::current_exception());
        }
        m_throttle.finish(credentials.username, reply.status == 200, Clock::nowMs());
        send(*held, reply);
    };
    if (*wait == 0) {
        check();
    } else {
        TimerSource::instance().start(static_cast<int>(*wait), check);
    }
}

void OrvoServer::send(QHttpServerResponder& responder, const ServerReply& reply)
{
    if (reply.isFile()) {
        auto file = std::make_unique<QFile>(reply.filePath);
        if (!file->open(QIODevice::ReadOnly)) {
            send(responder, ServerReply::error(404, QStringLiteral("Dosya sunucuda bulunamadı")));
            return;
        }
        // The responder takes the file and streams it.
        responder.write(file.release(), {{QByteArrayLiteral("Content-Type"), reply.contentType}},
                        QHttpServerResponder::StatusCode::Ok);
        return;
    }
    responder.write(reply.body, {{QByteArrayLiteral("Content-Type"), reply.contentType}},
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
}
