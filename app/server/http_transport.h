#pragma once

#include <QAbstractHttpServer>
#include <QHttpServerResponder>

#include <functional>

// Qt's HTTP server with one handler for every request: the routing is ours, in the order the
// protocol gives, so Qt's pattern router is not used.
class HttpTransport : public QAbstractHttpServer {
    Q_OBJECT
public:
    using Handler =
        std::function<void(const QHttpServerRequest&, QHttpServerResponder&&, QTcpSocket*)>;

    explicit HttpTransport(Handler handler, QObject* parent = nullptr);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Handler m_handler;
};
