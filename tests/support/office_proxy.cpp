/*
 * Forwards HTTP requests from local clients to the office server and writes the answers back. Each
 * socket's bytes collect in m_pending until a whole request is there; read then notes its path,
 * changes it if it is to be unknown, and sends it on. Everything is driven by signals, so an event
 * loop must run, and the proxy must outlive its connections.
 */
#include "support/office_proxy.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTcpSocket>
#include <QUrl>

OfficeProxy::OfficeProxy(quint16 officePort, QStringList unknownPaths)
    : m_officePort(officePort),
      m_unknownPaths(std::move(unknownPaths)),
      m_server(std::make_unique<QTcpServer>())
{
    // Port 0 lets the system pick a free port, which baseUrl then reports.
    m_server->listen(QHostAddress::LocalHost, 0);
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(),
                     [this] { accept(); });
}

QString OfficeProxy::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

void OfficeProxy::accept()
{
    // One signal can stand for several waiting connections, so the queue is emptied.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { read(socket); });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
            // Drops a half-received request; otherwise a later socket at the same address would
            // start with its bytes.
            m_pending.remove(socket);
            socket->deleteLater();
        });
    }
}

void OfficeProxy::read(QTcpSocket* socket)
{
    // A request may come in pieces, so each call adds to what came before and parses anew.
    QByteArray& buffer = m_pending[socket];
    buffer.append(socket->readAll());
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        return;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    const QByteArray method = first.value(0);
    QByteArray path = first.value(1);
    QHash<QByteArray, QByteArray> headers;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines.at(i).indexOf(':');
        if (colon > 0) {
            headers.insert(lines.at(i).left(colon).trimmed().toLower(),
                           lines.at(i).mid(colon + 1).trimmed());
        }
    }
    const qsizetype length = headers.value("content-length", "0").toLongLong();
    // With the blank line at byte 100 and a length of 20, it waits for 124 bytes. A missing length
    // counts as 0.
    if (buffer.size() < headEnd + 4 + length) {
        return;
    }
    const QByteArray body = buffer.mid(headEnd + 4, length);
    m_pending.remove(socket);
    m_paths.append(QString::fromLatin1(path));

    // Only the first match counts: with "/api/x" unknown, "/api/x/5" goes on as
    // "/api/x-bilinmeyen/5". The path was noted before this change.
    for (const QString& unknown : m_unknownPaths) {
        if (path.startsWith(unknown.toLatin1())) {
            // Under the same family, one segment the server has no route for.
            path.insert(unknown.size(), "-bilinmeyen");
            break;
        }
    }
    QNetworkRequest request(
        QUrl::fromEncoded("http://127.0.0.1:" + QByteArray::number(m_officePort) + path));
    for (const char* name : {"authorization", "content-type"}) {
        if (headers.contains(name)) {
            request.setRawHeader(name, headers.value(name));
        }
    }
    QNetworkReply* reply = m_manager.sendCustomRequest(request, method, body);
    // The client may hang up before the answer comes and its socket be deleted; the pointer then
    // turns null.
    const QPointer<QTcpSocket> client(socket);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, client] {
        reply->deleteLater();
        if (!client) {
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        // The length is counted from the bytes actually read, and the connection closes after one
        // answer.
        client->write("HTTP/1.1 " + QByteArray::number(status) +
                      " Proxied\r\nContent-Type: " + reply->rawHeader("Content-Type") +
                      "\r\nContent-Length: " + QByteArray::number(answer.size()) +
                      "\r\nConnection: close\r\n\r\n" + answer);
        client->disconnectFromHost();
    });
}
