#include "server/http_listener.h"

#include <QTcpSocket>

#include <algorithm>
#include <utility>

#include "server/http_connection.h"

namespace {
// Refused connections wait briefly so that their 503 arrives; past this many they are dropped.
constexpr int kMostRefusedKept = 32;
}  // namespace

HttpListener::HttpListener(HttpLimits limits, Handler handler, SessionCheck sessionCheck,
                           QObject* parent)
    : QTcpServer(parent),
      m_limits(limits),
      m_handler(std::move(handler)),
      m_sessionCheck(std::move(sessionCheck))
{
    m_clock.start();
    // Every time limit is checked at a quarter of the shortest one, at most once a second.
    const int shortest =
        std::min({m_limits.headTimeoutMs, m_limits.bodyWindowMs, m_limits.writeStallMs,
                  m_limits.silentTimeoutMs, m_limits.trialHeadMs});
    m_watch.setInterval(std::clamp(shortest / 4, 10, 1000));
    connect(&m_watch, &QTimer::timeout, this, &HttpListener::checkTimes);
}

HttpListener::~HttpListener()
{
    // The connections go before the listener's own fields, which they report to as they end.
    m_dying = true;
    qDeleteAll(findChildren<HttpConnection*>(QString(), Qt::FindDirectChildrenOnly));
}

void HttpListener::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QTcpSocket;
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // Counted afresh at each arrival: a few hundred connections at most.
    const QString address = ServerRequest::addressText(socket->peerAddress());
    const bool shared =
        socket->peerAddress().isLoopback() && m_loopbackShared && m_loopbackShared();
    int open = 0;
    int openHere = 0;
    int onTrial = 0;
    HttpConnection* oldestSilentTrial = nullptr;
    for (HttpConnection* connection : std::as_const(m_connections)) {
        if (connection->onTrial()) {
            ++onTrial;
            if (connection->silent() &&
                (!oldestSilentTrial || connection->openedMs() < oldestSilentTrial->openedMs())) {
                oldestSilentTrial = connection;
            }
        } else if (!connection->proven()) {
            ++open;
            openHere += connection->peerAddress() == address;
        }
    }
    const bool trial = open >= m_limits.maxConnections ||
                       (!shared && openHere >= m_limits.maxConnectionsPerAddress);
    bool full = (trial && onTrial >= m_limits.sessionReserve) ||
                m_connections.size() >= m_limits.maxConnections + m_limits.sessionReserve;
    if (full && oldestSilentTrial) {
        turnAway(oldestSilentTrial);
        full = false;
    }
    if (full && m_refused.size() >= kMostRefusedKept) {
        socket->abort();
        delete socket;
        return;
    }
    auto* connection = new HttpConnection(socket, *this, trial);
    if (full) {
        m_refused.insert(connection);
        connection->refuse(ServerReply::error(503, kBusy));
        return;
    }
    m_connections.insert(connection);
    if (!m_watch.isActive()) {
        m_watch.start();
    }
}

void HttpListener::abortAll()
{
    const QSet<HttpConnection*> all = m_connections + m_refused;
    for (HttpConnection* connection : all) {
        connection->abort();
    }
}

void HttpListener::turnAway(HttpConnection* connection)
{
    m_connections.remove(connection);
    if (m_refused.size() >= kMostRefusedKept) {
        connection->abort();
        return;
    }
    m_refused.insert(connection);
    connection->refuse(ServerReply::error(503, kBusy));
}

bool HttpListener::reserve(qint64 bytes)
{
    if (m_buffered + bytes > m_limits.maxBufferedBytes) {
        return false;
    }
    m_buffered += bytes;
    return true;
}

void HttpListener::release(qint64 bytes)
{
    m_buffered = std::max<qint64>(0, m_buffered - bytes);
}

void HttpListener::dispatch(ServerRequest request, HttpResponder responder)
{
    m_handler(std::move(request), std::move(responder));
}

bool HttpListener::presentsSession(const HttpHead& head) const
{
    return m_sessionCheck && m_sessionCheck(head);
}

void HttpListener::ended(HttpConnection* connection)
{
    if (m_dying) {
        return;
    }
    m_connections.remove(connection);
    m_refused.remove(connection);
    if (m_connections.isEmpty() && m_refused.isEmpty()) {
        m_watch.stop();
    }
}

void HttpListener::checkTimes()
{
    const qint64 nowMs = now();
    // A connection may end while it is checked.
    const QSet<HttpConnection*> all = m_connections;
    for (HttpConnection* connection : all) {
        if (m_connections.contains(connection)) {
            connection->checkTimes(nowMs);
        }
    }
}
