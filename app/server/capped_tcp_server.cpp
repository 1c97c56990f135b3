/*
 * Takes over each accepted connection to attach a size guard with the body limit.
 */
#include "server/capped_tcp_server.h"

#include <QTcpSocket>

#include "server/request_size_guard.h"

CappedTcpServer::CappedTcpServer(qint64 maxBodyBytes, QObject* parent)
    : QTcpServer(parent), m_maxBody(maxBodyBytes)
{}

void CappedTcpServer::incomingConnection(qintptr socketDescriptor)
{
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        delete socket;
        return;
    }
    // Created before the socket is queued, so no consumer gets an unguarded connection.
    new RequestSizeGuard(socket, m_maxBody);
    addPendingConnection(socket);
}
