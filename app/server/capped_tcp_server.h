#pragma once

#include <QTcpServer>

// A listening socket whose connections each get a RequestSizeGuard before the HTTP server
// sees them.
class CappedTcpServer : public QTcpServer {
    Q_OBJECT
public:
    explicit CappedTcpServer(qint64 maxBodyBytes, QObject* parent = nullptr);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    qint64 m_maxBody;
};
