/*
 * Plays an HTTP server for tests. Each new connection is counted, its bytes are gathered until
 * head and body are complete, the request is recorded, and the fixed answer is sent before
 * closing. All of it is driven by Qt signals, so the thread that made the server must run an event
 * loop.
 */
#include "data/canned_http_server.h"

#include <QTcpSocket>

CannedHttpServer::CannedHttpServer(int status, QByteArray body)
    : m_status(status), m_body(std::move(body)), m_server(std::make_unique<QTcpServer>())
{
    // Port 0 lets the system choose a free port, which baseUrl() then reads back.
    m_server->listen(QHostAddress::LocalHost, 0);
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(),
                     [this] { accept(); });
}

QString CannedHttpServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void CannedHttpServer::accept()
{
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        ++m_connections;
        if (m_status == 0) {
            continue;  // held open by the server, never answered
        }
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
    }
}

void CannedHttpServer::read(QTcpSocket* socket)
{
    // A request may arrive in pieces, so each socket has its own buffer, kept between calls.
    QByteArray& buffer = m_pending[socket];
    buffer.append(socket->readAll());
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    Request request{first.value(0), first.value(1), {}, {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0) {
            request.headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                                   lines.at(i).mid(colon + 1).trimmed());
        }
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's length: with the head ending at 100 and a body of 20, 124 bytes
    // are needed.
    if (buffer.size() < headEnd + 4 + length) {
        return;
    }
    request.body = buffer.mid(headEnd + 4, length);
    // The buffer reference is dead after this, so the body is copied out first.
    m_pending.remove(socket);
    m_requests.append(request);
    socket->write("HTTP/1.1 " + QByteArray::number(m_status) +
                  " Canned\r\nContent-Type: application/json\r\nContent-Length: " +
                  QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n" + m_body);
    // Qt sends the data still waiting before it closes the connection.
    socket->disconnectFromHost();
}
