/*
 * Counts what arrives on a socket and steps in when a request grows too large. Each read is first
 * peeked at until the head is complete, then judged by the declared length, or by the running
 * count if there is none. A refusal cuts the parser off, drains what is still to come if that is a
 * bearable amount, and writes the answer by hand. After an accepted request `requestDone` must be
 * called, or the next one on the same connection is measured with the old head and count.
 */
#include "server/request_size_guard.h"

#include <QTcpSocket>

#include <algorithm>

#include "server/server_reply.h"

namespace {
// A length that would take too long to drain is refused on the spot.
constexpr qint64 kDrainFactor = 4;
// How long a drained sender must stay quiet before the answer goes out.
constexpr int kQuietMs = 150;
}  // namespace

RequestSizeGuard::RequestSizeGuard(QTcpSocket* socket, qint64 maxBodyBytes)
    : QObject(socket), m_socket(socket), m_maxBody(maxBodyBytes)
{
    connect(socket, &QTcpSocket::readyRead, this, &RequestSizeGuard::onReadyRead);
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &RequestSizeGuard::answerAndClose);
}

void RequestSizeGuard::requestDone(QTcpSocket* socket)
{
    // The constructor makes the guard a child of its socket, which is how it is found here and why
    // it is destroyed with the socket.
    if (auto* guard = socket->findChild<RequestSizeGuard*>(QString(), Qt::FindDirectChildrenOnly)) {
        guard->restart();
    }
}

void RequestSizeGuard::restart()
{
    m_head.clear();
    m_headLength = -1;
    m_declared = -1;
    m_seen = 0;
}

void RequestSizeGuard::onReadyRead()
{
    const qint64 fresh = m_socket->bytesAvailable();
    m_seen += fresh;
    if (m_headLength < 0) {
        const qint64 room = kMaxHeadBytes - m_head.size();
        // Peeking leaves the bytes in place for the parser. The copy is capped at `kMaxHeadBytes`,
        // however much arrives at once.
        m_head += m_socket->peek(std::min(fresh, room));
        const qsizetype end = m_head.indexOf("\r\n\r\n");
        if (end < 0) {
            if (m_head.size() >= kMaxHeadBytes) {
                refuse(-1);
            }
            return;
        }
        m_headLength = end + 4;
        m_declared = declaredLength(m_head.left(end));
        if (m_declared > m_maxBody) {
            // With a limit of 1000, a declared 3000, and 700 bytes seen of which 200 are head, 500
            // of the body are here and 2500 are left to drain. A declared length above 4000 is not
            // drained at all.
            const qint64 left = m_declared - (m_seen - m_headLength);
            refuse(m_declared > kDrainFactor * m_maxBody ? -1 : left);
            return;
        }
    }
    // A body sent in chunks has no declared length; its framing adds little.
    if (m_declared < 0 && m_seen - m_headLength > m_maxBody + m_maxBody / 8) {
        refuse(-1);
    }
}

void RequestSizeGuard::refuse(qint64 drainBytes)
{
    m_refusing = true;
    // From here on the parser gets nothing more of this connection.
    disconnect(m_socket, &QTcpSocket::readyRead, nullptr, nullptr);
    // An open read transaction keeps consumed bytes for a rollback, so the drained body would pile
    // up in memory; committing ends that.
    if (m_socket->isTransactionStarted()) {
        m_socket->commitTransaction();
    }
    if (drainBytes < 0) {
        answerAndClose();
        return;
    }
    m_drainLeft = drainBytes;
    connect(m_socket, &QTcpSocket::readyRead, this, &RequestSizeGuard::drain);
    // Bytes already waiting may bring no further signal, so the first round is run by hand.
    drain();
}

void RequestSizeGuard::drain()
{
    m_drainLeft -= m_socket->skip(m_socket->bytesAvailable());
    if (m_drainLeft <= 0) {
        // Starting a running timer begins its wait again, so each late arrival puts the answer off
        // by another full interval.
        m_quiet.start();
    }
}

void RequestSizeGuard::answerAndClose()
{
    m_quiet.stop();
    disconnect(m_socket, &QTcpSocket::readyRead, this, &RequestSizeGuard::drain);
    // Closing a socket with unread input can reset the connection and cost the client the answer,
    // so the rest is dropped first. `disconnectFromHost` then still sends what was written before
    // it closes.
    m_socket->skip(m_socket->bytesAvailable());
    const ServerReply reply = ServerReply::error(400, QStringLiteral("İstek gövdesi çok büyük"));
    QByteArray out = QByteArrayLiteral("HTTP/1.1 400 Bad Request\r\nContent-Type: ");
    out += reply.contentType;
    out += QByteArrayLiteral("\r\nContent-Length: ") + QByteArray::number(reply.body.size());
    out += QByteArrayLiteral("\r\nConnection: close\r\n\r\n") + reply.body;
    m_socket->write(out);
    m_socket->disconnectFromHost();
}

// The first matching line decides, with the name compared regardless of case. A missing or
// unreadable number gives -1, and the body is then held to the running count.
qint64 RequestSizeGuard::declaredLength(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 &&
            line.left(colon).trimmed().compare("content-length", Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 length = line.mid(colon + 1).trimmed().toLongLong(&ok);
            return ok ? length : -1;
        }
    }
    return -1;
}
