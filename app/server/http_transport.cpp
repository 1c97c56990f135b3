/*
 * Gives each request that Qt has parsed to the single handler, with a responder and the socket,
 * after telling RequestSizeGuard that the request on that socket is done.
 */
#include "server/http_transport.h"

#include "server/request_size_guard.h"

HttpTransport::HttpTransport(Handler handler, QObject* parent)
    : QAbstractHttpServer(parent), m_handler(std::move(handler))
{}

bool HttpTransport::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket)
{
    RequestSizeGuard::requestDone(socket);
    m_handler(request, makeResponder(request, socket), socket);
    return true;
}

void HttpTransport::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket)
{
    // Not reached: every request is handled above.
    makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}
