#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that gives every request the same answer and keeps what it
// was sent. With status 0 it accepts connections and never answers.
class CannedHttpServer {
public:
    struct Request {
        QByteArray method;
        QByteArray path;
        QHash<QByteArray, QByteArray> headers;  // names in lower case
        QByteArray body;
    };

    explicit CannedHttpServer(int status, QByteArray body = {});
    CannedHttpServer(const CannedHttpServer&) = delete;
    CannedHttpServer& operator=(const CannedHttpServer&) = delete;

    QString baseUrl() const;
    const QList<Request>& requests() const { return m_requests; }
    // How many connections were accepted, answered or not.
    int connections() const { return m_connections; }

private:
    void accept();
    void read(QTcpSocket* socket);

    int m_status;
    QByteArray m_body;
    int m_connections = 0;
    QList<Request> m_requests;
    QHash<QTcpSocket*, QByteArray> m_pending;
    std::unique_ptr<QTcpServer> m_server;
};
