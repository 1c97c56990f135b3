#pragma once

#include <QByteArray>
#include <QHash>
#include <QNetworkAccessManager>
#include <QString>
#include <QStringList>
#include <QTcpServer>

#include <memory>

class QTcpSocket;

// A stand-in on 127.0.0.1 for an office machine of an older version: every request goes on to
// the real office server of this process, but a path that begins with one of `unknownPaths` is
// first made into one the server does not know, so the server's own refusal comes back. Keeps
// the path of every request it was sent, as sent.
class OfficeProxy {
public:
    OfficeProxy(quint16 officePort, QStringList unknownPaths = {});
    OfficeProxy(const OfficeProxy&) = delete;
    OfficeProxy& operator=(const OfficeProxy&) = delete;

    QString baseUrl() const;
    const QStringList& paths() const { return m_paths; }

private:
    void accept();
    void read(QTcpSocket* socket);

    quint16 m_officePort;
    QStringList m_unknownPaths;
    QStringList m_paths;
    QHash<QTcpSocket*, QByteArray> m_pending;
    std::unique_ptr<QTcpServer> m_server;
    QNetworkAccessManager m_manager;
};
