#pragma once

#include <QElapsedTimer>
#include <QSet>
#include <QTcpServer>
#include <QTimer>

#include <functional>

#include "server/http_limits.h"
#include "server/server_request.h"

class HttpConnection;
class HttpHead;
class HttpResponder;

// The listening socket of the built-in server and the HTTP/1.1 connections it accepts. The
// routing is the server's own, so the listener hands every whole request to one handler. It
// keeps the limits that hold across connections: how many may be open, in all and from one
// address, with the reserve for requests that present a session, and how many body bytes they
// may hold together; beyond them a client is answered 503 and the connection closes.
class HttpListener : public QTcpServer {
    Q_OBJECT
public:
    using Handler = std::function<void(ServerRequest, HttpResponder)>;
    // Whether a head presents a session, which lets its request send a large body.
    using SessionCheck = std::function<bool(const HttpHead&)>;

    static inline const QString kBusy =
        QStringLiteral("Sunucu şu anda çok meşgul; biraz sonra tekrar deneyin.");

    HttpListener(HttpLimits limits, Handler handler, SessionCheck sessionCheck,
                 QObject* parent = nullptr);
    ~HttpListener() override;

    const HttpLimits& limits() const { return m_limits; }
    int connectionCount() const { return int(m_connections.size()); }
    qint64 bufferedBytes() const { return m_buffered; }
    // Milliseconds on a clock that only moves forward.
    qint64 now() const { return m_clock.elapsed(); }

    // Drops every connection at once.
    void abortAll();
    // Whether connections from this machine carry many senders (a tunnel relays them all from
    // here): they then count only toward the total, not as one address.
    void setLoopbackShared(std::function<bool()> shared) { m_loopbackShared = std::move(shared); }

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    friend class HttpConnection;

    // Answers 503 and closes, or past the few refusals kept, drops the connection; its slot is
    // free at once.
    void turnAway(HttpConnection* connection);
    bool reserve(qint64 bytes);
    void release(qint64 bytes);
    void dispatch(ServerRequest request, HttpResponder responder);
    bool presentsSession(const HttpHead& head) const;
    void ended(HttpConnection* connection);
    void checkTimes();

    HttpLimits m_limits;
    Handler m_handler;
    SessionCheck m_sessionCheck;
    QSet<HttpConnection*> m_connections;
    // Connections being answered 503; few are kept, the rest are dropped.
    QSet<HttpConnection*> m_refused;
    qint64 m_buffered = 0;
    bool m_dying = false;
    QElapsedTimer m_clock;
    QTimer m_watch;
    std::function<bool()> m_loopbackShared;
};
