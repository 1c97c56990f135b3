#pragma once

#include <QPointer>
#include <QString>

#include <optional>

#include "models/app_user.h"
#include "server/login_throttle.h"
#include "server/server_reply.h"
#include "server/session_store.h"

class HttpTransport;
class QHttpServerRequest;
class QHttpServerResponder;
class QTcpSocket;
class ServerRequest;

// The office machine's HTTP/JSON server for the client copies of the program. Runs on the
// program's event loop and answers from the same database as the local screens.
class OrvoServer {
public:
    // Large enough for base64 photos inside a JSON body.
    static constexpr qint64 kMaxBodyBytes = 32LL * 1024 * 1024;

    static OrvoServer& instance();

    // Listens on every IPv4 interface. A listening server keeps its port. Throws AppError
    // with the platform's text when the port cannot be bound.
    void start(quint16 port);
    // Closes the server, dropping open connections, and forgets every session and every
    // login failure.
    void stop();
    std::optional<quint16> port() const;

    SessionStore& sessions() { return m_sessions; }

private:
    OrvoServer() = default;

    void handle(const QHttpServerRequest& httpRequest, QHttpServerResponder&& responder,
                QTcpSocket* socket);
    // Every step of the router after the login.
    ServerReply route(const ServerRequest& request);
    // The session's account as stored now; none when the session or the account is gone.
    std::optional<AppUser> authenticate(const ServerRequest& request);
    void login(const ServerRequest& request, QHttpServerResponder&& responder, QTcpSocket* socket);
    static void send(QHttpServerResponder& responder, const ServerReply& reply);

    HttpTransport* m_transport = nullptr;
    SessionStore m_sessions;
    LoginThrottle m_throttle;
    // Moves on at every stop, so that a login still waiting belongs to no running server.
    quint64 m_generation = 0;
    bool m_handling = false;
};
