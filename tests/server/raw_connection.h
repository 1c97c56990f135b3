#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QString>
#include <QTcpSocket>

#include <optional>

// One reply as it came over the wire.
struct RawReply {
    int status = 0;
    QByteArray head;
    QByteArray body;

    // The "error" text of a JSON body.
    QString error() const;
    // The value of a header field, compared without case; empty when none.
    QByteArray field(const QByteArray& name) const;
};

// A connection to the server under test that sends exactly the bytes it is given and reads
// replies as they come, for what a well-behaved client never sends. Waits run the event loop,
// which the server shares.
class RawConnection {
public:
    // Connects from `from`, one of this machine's loopback addresses, so that the server sees
    // another peer than 127.0.0.1.
    explicit RawConnection(quint16 port, const QHostAddress& from = QHostAddress::LocalHost);

    bool connected() const { return m_connected; }
    QTcpSocket& socket() { return m_socket; }
    void write(const QByteArray& bytes) { m_socket.write(bytes); }

    // The next whole reply; none when none came within `ms`. A reply to HEAD has no body.
    std::optional<RawReply> readReply(int ms = 10000, bool headOnly = false);
    // Whether the server closed the connection within `ms`.
    bool closedWithin(int ms);
    // What came and was not taken as a reply.
    const QByteArray& unread() const { return m_buffer; }

private:
    std::optional<RawReply> takeReply(bool headOnly);

    QTcpSocket m_socket;
    QByteArray m_buffer;
    bool m_connected = false;
};

// The process's resident memory, from /proc.
qint64 residentKilobytes();
