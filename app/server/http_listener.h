#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QTcpServer>
#include <QTimer>

#include <functional>
#include <optional>

#include "server/http_limits.h"
#include "server/server_request.h"

class HttpConnection;
class HttpHead;
class HttpResponder;

// The listening socket of the built-in server and the HTTP/1.1 connections it accepts. The
// routing is the server's own, so the listener hands every whole request to one handler. It
// keeps the limits that hold across connections: how many may be open, in all, from one address
// and for one login, with the reserve for requests that present a session, and how many body
// bytes they may hold together; beyond them a client is answered 503 and the connection closes.
class HttpListener : public QTcpServer {
    Q_OBJECT
public:
    using Handler = std::function<void(ServerRequest, HttpResponder)>;
    // The account whose valid session a head presents: its request may send a large body, and
    // its connection counts toward that login's share.
    using SessionCheck = std::function<std::optional<qint64>(const HttpHead&)>;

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

    enum class Slot { none, ordinary, reserve };
    // Where a newcomer from `address` is taken, making room when it may.
    Slot slotFor(const QString& address, bool shared);
    // The ordinary slots are full: the address holding the most, at least two more than the
    // newcomer's `held`, lets one of its waiting connections go. Whether one went.
    bool makeRoom(int held, const QHash<QString, int>& heldBy);
    // Answers 503 and closes, or past the few refusals kept, drops the connection; its slot is
    // free at once.
    void turnAway(HttpConnection* connection);
    // Closes a waiting connection without a word; its slot is free at once.
    void letGo(HttpConnection* connection);
    // Takes the connection out of its slot; whether it is kept while it leaves, else dropped.
    bool keptLeaving(HttpConnection* connection);
    // Whether the connection may be served for `account`, within that login's share.
    bool hasRoomFor(const HttpConnection& connection, qint64 account) const;
    bool reserve(qint64 bytes);
    void release(qint64 bytes);
    void dispatch(ServerRequest request, HttpResponder responder);
    std::optional<qint64> sessionAccount(const HttpHead& head) const;
    void ended(HttpConnection* connection);
    void checkTimes();
    bool loopbackShared() const { return m_loopbackShared && m_loopbackShared(); }

    HttpLimits m_limits;
    Handler m_handler;
    SessionCheck m_sessionCheck;
    QSet<HttpConnection*> m_connections;
    // Connections on their way out, answered 503 or let go; few are kept, the rest are dropped.
    QSet<HttpConnection*> m_leaving;
    qint64 m_buffered = 0;
    bool m_dying = false;
    QElapsedTimer m_clock;
    QTimer m_watch;
    std::function<bool()> m_loopbackShared;
};
