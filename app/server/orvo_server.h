#pragma once

#include <QString>

#include <functional>
#include <optional>

#include <QCoroTask>

#include "models/app_user.h"
#include "server/http_limits.h"
#include "server/login_throttle.h"
#include "server/server_reply.h"
#include "server/session_store.h"

class DatabaseReader;
class HttpListener;
class HttpResponder;
class ServerRequest;

// The office machine's HTTP/JSON server for the client copies of the program. Runs on the
// program's event loop and answers from the same database as the local screens. Long reads
// are read and encoded on the database's two server readers, the large ones apart from the
// small ones, and the PIN checks of logins on a pool of their own, so that the screens and the
// small routes keep answering; every write goes through the owner's connection on the event
// loop.
class OrvoServer {
public:
    // Large enough for base64 photos inside a JSON body.
    static constexpr qint64 kMaxBodyBytes = HttpLimits().maxBodyBytes;

    // Where a request is answered: on the owner's thread, or read aside on the server reader of
    // the small reads or on the one of the large reads (the whole archive, every task).
    enum class Lane { here, small, large };
    static DatabaseReader& readerOf(Lane lane);

    static OrvoServer& instance();

    // Listens on every IPv4 interface. A listening server keeps its port. Throws AppError
    // with the platform's text when the port cannot be bound.
    void start(quint16 port);
    // Closes the server, dropping open connections, and forgets every session and every
    // login failure.
    void stop();
    std::optional<quint16> port() const;

    SessionStore& sessions() { return m_sessions; }
    const LoginThrottle& loginThrottle() const { return m_throttle; }
    // Open connections, and the request bytes they hold; zero while stopped.
    int connectionCount() const;
    qint64 bufferedBytes() const;

    // The limits of the next start.
    void setLimits(const HttpLimits& limits) { m_limits = limits; }
    const HttpLimits& limits() const { return m_limits; }
    // Whether a request from this machine itself came through the tunnel, whose provider
    // names the real client; by default while the tunnel runs.
    void setTunnelCheck(std::function<bool()> tunnelRuns);

    // Who sent a request, for the login throttle: the address of the connection, or for the
    // tunnel's connections the client's address as its provider names it.
    QString senderOf(const ServerRequest& request) const;

    // The answer of the route that takes a request of this account, made on the calling thread
    // whichever thread the server would read it on, with the same access rules.
    static ServerReply answerHere(const ServerRequest& request, const AppUser& user);

private:
    OrvoServer();

    // The router's answer: a reply made on the owner's thread, or a read to run aside.
    struct Routed {
        ServerReply reply;
        std::function<ServerReply()> read;
        Lane lane = Lane::here;
    };

    void handle(ServerRequest request, HttpResponder responder);
    // Every step of the router after the login.
    Routed route(const ServerRequest& request);
    // Runs the read on the lane's server reader and sends its reply.
    QCoro::Task<> readAside(Lane lane, std::function<ServerReply()> read, HttpResponder responder);
    // The session's account as stored now; none when the session or the account is gone.
    std::optional<AppUser> authenticate(const ServerRequest& request);
    QCoro::Task<> login(ServerRequest request, HttpResponder responder);
    quint64 accountsVersion() const;

    HttpListener* m_listener = nullptr;
    HttpLimits m_limits;
    SessionStore m_sessions;
    LoginThrottle m_throttle;
    std::function<bool()> m_tunnelRuns;
    // Moves on at every stop, so that a login still waiting belongs to no running server.
    quint64 m_generation = 0;
    // Moves on whenever the accounts table changes: sessions read their account again.
    quint64 m_accountChanges = 0;
    // How long a PIN check takes, for answering a name without an account as slowly when the
    // check itself is skipped.
    double m_checkMs = 5.0;
    bool m_handling = false;
};
