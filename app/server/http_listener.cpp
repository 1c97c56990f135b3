/*
 * Sorts each new socket into an ordinary slot, the reserve or a refusal, and keeps the counts that
 * connections share. A connection is in m_connections while it holds a slot and moves to m_leaving
 * when it is refused or let go, never being in both. Connections call back here as friends, to
 * claim and give back body bytes, to ask about a session and a login's share, to pass a request on
 * and to report their end. The timer runs from the first slot taken until both sets are empty.
 */
#include "server/http_listener.h"

#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <utility>

#include "server/http_connection.h"

namespace {
// Refused connections wait briefly so that their 503 arrives, and connections let go until the
// client has gone; past this many they are dropped.
constexpr int kMostLeavingKept = 32;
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
    // With the default limits the shortest is the 2,000 ms for a trial head, so the check runs
    // every 500 ms. The floor of 10 ms keeps very short limits from giving an interval of zero.
    m_watch.setInterval(std::clamp(shortest / 4, 10, 1000));
    connect(&m_watch, &QTimer::timeout, this, &HttpListener::checkTimes);
}

HttpListener::~HttpListener()
{
    // The connections go before the listener's own fields, which they report to as they end.
    m_dying = true;
    // With m_dying set, a call to ended() during this returns before it touches the sets or the
    // timer.
    qDeleteAll(findChildren<HttpConnection*>(QString(), Qt::FindDirectChildrenOnly));
}

void HttpListener::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QTcpSocket;
    // The socket has no parent yet, so each early return has to delete it.
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    const QString address = ServerRequest::addressText(socket->peerAddress());
    const Slot slot = slotFor(address, socket->peerAddress().isLoopback() && loopbackShared());
    if (slot == Slot::none && m_leaving.size() >= kMostLeavingKept) {
        socket->abort();
        delete socket;
        return;
    }
    auto* connection = new HttpConnection(socket, *this, slot == Slot::reserve);
    // A refused connection never enters m_connections, so it takes no slot and counts toward no
    // address.
    if (slot == Slot::none) {
        m_leaving.insert(connection);
        connection->refuse(ServerReply::error(503, kBusy));
        return;
    }
    m_connections.insert(connection);
    if (!m_watch.isActive()) {
        m_watch.start();
    }
}

// Tries the choices in order: a free ordinary slot, one freed by makeRoom(), a free reserve slot,
// then the place of the oldest silent trial. An address already holding its 64 skips the first two
// and can only reach the reserve.
HttpListener::Slot HttpListener::slotFor(const QString& address, bool shared)
{
    // Counted afresh at each arrival: a few hundred connections at most.
    int ordinary = 0;
    int inReserve = 0;
    QHash<QString, int> heldBy;
    HttpConnection* oldestSilentTrial = nullptr;
    for (HttpConnection* connection : std::as_const(m_connections)) {
        if (connection->inReserve()) {
            ++inReserve;
            if (connection->onTrial() && connection->silent() &&
                (!oldestSilentTrial || connection->openedMs() < oldestSilentTrial->openedMs())) {
                oldestSilentTrial = connection;
            }
        } else {
            ++ordinary;
            ++heldBy[connection->peerAddress()];
        }
    }
    const int held = heldBy.value(address);
    const bool roomHere = shared || held < m_limits.maxConnectionsPerAddress;
    if (roomHere && ordinary < m_limits.maxConnections) {
        return Slot::ordinary;
    }
    if (roomHere && makeRoom(held, heldBy)) {
        return Slot::ordinary;
    }
    if (inReserve < m_limits.sessionReserve) {
        return Slot::reserve;
    }
    if (oldestSilentTrial) {
        turnAway(oldestSilentTrial);
        return Slot::reserve;
    }
    return Slot::none;
}

bool HttpListener::makeRoom(int held, const QHash<QString, int>& heldBy)
{
    // Through the tunnel this machine's address is many senders, not one that holds the most.
    const bool shared = loopbackShared();
    QString most;
    int mostHeld = 0;
    for (auto it = heldBy.cbegin(); it != heldBy.cend(); ++it) {
        if (it.value() > mostHeld && !(shared && QHostAddress(it.key()).isLoopback())) {
            most = it.key();
            mostHeld = it.value();
        }
    }
    // The gap of two keeps a swap from merely reversing the imbalance. A newcomer holding 3 needs
    // an address with at least 5, which leaves both at 4; against one with 4, the two could
    // displace each other without end.
    if (mostHeld < held + 2) {
        return false;
    }
    HttpConnection* leaving = nullptr;
    for (HttpConnection* connection : std::as_const(m_connections)) {
        if (!connection->inReserve() && connection->peerAddress() == most &&
            connection->waiting() && (!leaving || connection->givesWayBefore(*leaving))) {
            leaving = connection;
        }
    }
    if (!leaving) {
        return false;
    }
    letGo(leaving);
    return true;
}

void HttpListener::abortAll()
{
    // Iterates over a copy, because abort() may lead back to ended(), which removes from both
    // sets.
    const QSet<HttpConnection*> all = m_connections + m_leaving;
    for (HttpConnection* connection : all) {
        connection->abort();
    }
}

void HttpListener::turnAway(HttpConnection* connection)
{
    if (keptLeaving(connection)) {
        connection->refuse(ServerReply::error(503, kBusy));
    }
}

void HttpListener::letGo(HttpConnection* connection)
{
    if (keptLeaving(connection)) {
        connection->letGo();
    }
}

// The slot is freed in either case. After false the connection has been aborted, and the callers
// do not use the pointer again.
bool HttpListener::keptLeaving(HttpConnection* connection)
{
    m_connections.remove(connection);
    if (m_leaving.size() >= kMostLeavingKept) {
        connection->abort();
        return false;
    }
    m_leaving.insert(connection);
    return true;
}

// Leaves the asking connection out of the count, hence the strict comparisons: 31 others of the
// login still admit it as the 32nd, and 7 others in the reserve as the 8th there.
bool HttpListener::hasRoomFor(const HttpConnection& connection, qint64 account) const
{
    int held = 0;
    int heldInReserve = 0;
    for (const HttpConnection* other : std::as_const(m_connections)) {
        if (other != &connection && other->login() == account) {
            ++held;
            heldInReserve += other->inReserve();
        }
    }
    return held < m_limits.maxConnectionsPerLogin &&
           (!connection.inReserve() || heldInReserve < m_limits.maxReservePerLogin);
}

// Grants the whole amount or nothing, and filling the limit exactly is allowed. With 90 MiB held,
// 6 more pass and 8 are refused. What was granted has to come back through release(), or the room
// stays lost to all connections.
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

std::optional<qint64> HttpListener::sessionAccount(const HttpHead& head) const
{
    // Without a session check no head has an account.
    return m_sessionCheck ? m_sessionCheck(head) : std::nullopt;
}

void HttpListener::ended(HttpConnection* connection)
{
    if (m_dying) {
        return;
    }
    m_connections.remove(connection);
    m_leaving.remove(connection);
    if (m_connections.isEmpty() && m_leaving.isEmpty()) {
        m_watch.stop();
    }
}

void HttpListener::checkTimes()
{
    const qint64 nowMs = now();
    // A connection may end while it is checked.
    const QSet<HttpConnection*> all = m_connections;
    for (HttpConnection* connection : all) {
        // Checking one connection may also end another in the copy, so each pointer is looked up
        // in the live set before it is used.
        if (m_connections.contains(connection)) {
            connection->checkTimes(nowMs);
        }
    }
}
