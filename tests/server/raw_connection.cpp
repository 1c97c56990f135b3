/*
 * Speaks HTTP over a bare socket for tests. Incoming bytes collect in m_buffer, and takeReply()
 * cuts one whole reply off its front, leaving the rest for the next call, so replies that follow
 * each other on one connection come out in order. The process's memory use can be read as well.
 */
#include "server/raw_connection.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

QString RawReply::error() const
{
    return QJsonDocument::fromJson(body).object().value(QLatin1String("error")).toString();
}

// Names match in any letter case and the first match wins; a missing field gives an empty value.
QByteArray RawReply::field(const QByteArray& name) const
{
    const QByteArray wanted = name.toLower() + ':';
    for (const QByteArray& line : head.split('\n')) {
        if (line.toLower().startsWith(wanted)) {
            return line.mid(wanted.size()).trimmed();
        }
    }
    return {};
}

RawConnection::RawConnection(quint16 port, const QHostAddress& from)
{
    m_socket.bind(from);
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    m_connected = m_socket.waitForConnected(5000);
}

std::optional<RawReply> RawConnection::readReply(int ms, bool headOnly)
{
    const QDeadlineTimer deadline(ms);
    for (;;) {
        m_buffer += m_socket.readAll();
        if (std::optional<RawReply> reply = takeReply(headOnly)) {
            return reply;
        }
        if (deadline.hasExpired() || m_socket.state() == QAbstractSocket::UnconnectedState) {
            // One last read: bytes may have arrived together with the close.
            m_buffer += m_socket.readAll();
            return takeReply(headOnly);
        }
        // Runs the event loop, so a server on this thread can answer.
        QTest::qWait(2);
    }
}

bool RawConnection::closedWithin(int ms)
{
    return QTest::qWaitFor(
        [this] {
            m_buffer += m_socket.readAll();
            return m_socket.state() == QAbstractSocket::UnconnectedState;
        },
        ms);
}

std::optional<RawReply> RawConnection::takeReply(bool headOnly)
{
    const qsizetype end = m_buffer.indexOf("\r\n\r\n");
    if (end < 0) return std::nullopt;
    RawReply reply;
    reply.head = m_buffer.left(end);
    // 'HTTP/1.1 200 OK' has its code at 9, three characters long.
    reply.status = reply.head.mid(9, 3).toInt();
    qint64 length = reply.field("Content-Length").toLongLong();
    // Such replies may announce a length but carry no body.
    if (headOnly || reply.status == 100) length = 0;
    if (m_buffer.size() < end + 4 + length) return std::nullopt;
    reply.body = m_buffer.mid(end + 4, length);
    m_buffer.remove(0, end + 4 + length);
    return reply;
}

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // 0 where Linux's proc files are missing.
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong();
        }
    }
    return 0;
}
