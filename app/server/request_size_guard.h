#pragma once

#include <QByteArray>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// Watches the bytes of one connection ahead of Qt's HTTP parser, which would buffer a body of
// any size. A request that declares a body over the limit is drained and answered 400, then
// the connection is closed; one without a declared length that grows past the limit, or whose
// head never ends, is answered and closed at once.
class RequestSizeGuard : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxHeadBytes = 64 * 1024;

    // Must be made before anything else listens to the socket, so that it reads first.
    RequestSizeGuard(QTcpSocket* socket, qint64 maxBodyBytes);

    // The parser took a whole request from the socket: the next bytes start a new one.
    static void requestDone(QTcpSocket* socket);

private:
    void onReadyRead();
    void restart();
    // Takes the socket from the parser and drops the next `drainBytes` before answering;
    // below zero: answer and close now.
    void refuse(qint64 drainBytes);
    void drain();
    void answerAndClose();
    static qint64 declaredLength(const QByteArray& head);

    QTcpSocket* m_socket;
    qint64 m_maxBody;
    QByteArray m_head;
    qsizetype m_headLength = -1;
    qint64 m_declared = -1;
    qint64 m_seen = 0;
    bool m_refusing = false;
    qint64 m_drainLeft = 0;
    // Bytes the parser left unread are seen again on the next read, so the count can run
    // ahead of the sender: the answer waits until the sender has also gone quiet.
    QTimer m_quiet;
};
