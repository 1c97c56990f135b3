#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

#include "server/http_head.h"
#include "server/server_reply.h"

class HttpListener;
class QFile;
class QTcpSocket;
class QTimer;

// One client connection: reads its requests one at a time within the listener's limits, hands
// each whole request to the listener's handler and writes the reply. The next request is read
// only once the reply has left, so a connection holds at most one request and one reply.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    // A connection in the reserve is on trial until a request presents a session: only such a
    // request is served there.
    HttpConnection(QTcpSocket* socket, HttpListener& listener, bool inReserve = false);
    ~HttpConnection() override;

    const QString& peerAddress() const { return m_peerAddress; }
    qint64 openedMs() const { return m_openedMs; }
    bool inReserve() const { return m_reserve; }
    bool onTrial() const { return m_reserve && !m_login; }
    // The account whose valid session a request of this connection presented first; the
    // connection counts toward that login's share from then on.
    std::optional<qint64> login() const { return m_login; }
    // Nothing has come from the client since the connection opened.
    bool silent() const;
    // Nothing is asked of the server: the connection waits for its next request, or its first.
    bool waiting() const;
    // Whether this waiting connection is let go before `other` when its address gives way: one
    // that sent nothing first, then one without a session, then the one that waited longest.
    bool givesWayBefore(const HttpConnection& other) const;

    // Writes the reply to the request numbered `serial`; ignored for any other request.
    void reply(quint64 serial, const ServerReply& reply);
    // Whether the request numbered `serial` still waits for its reply on an open connection.
    bool awaits(quint64 serial) const;
    // Answers and closes at once: for a connection the listener cannot take.
    void refuse(const ServerReply& reply);
    // Drops the connection without a word.
    void abort();
    // Closes a waiting connection without a word, as keep-alive ends.
    void letGo();
    // Ends what has run past its time; the listener calls it now and then.
    void checkTimes(qint64 nowMs);

private:
    enum class Phase {
        head,
        body,
        chunkSize,
        chunkData,
        chunkDataEnd,
        trailers,
        // The body of a refused request is read and thrown away, so that the client, still
        // sending, can read the answer.
        draining,
        handling,
        writing,
        // The last answer is on its way; what the client still sends is thrown away until it
        // goes quiet, then the connection closes.
        closing,
    };

    void onReadyRead();
    void onBytesWritten();
    void onDisconnected();
    void process();
    // One step of reading; false when it has to wait for more bytes or for the reply.
    bool step();
    bool readHead();
    // Whether the request whose head was just read is served here: one on trial only with a
    // session, and one presenting a session while its login has room in its share.
    bool admit();
    // Up to m_remaining bytes of body (or chunk) from what is buffered, else from the socket.
    qint64 takeBodyBytes();
    bool readBody();
    bool readChunkSize();
    bool readChunkData();
    bool readChunkDataEnd();
    bool readTrailers();
    bool drain();
    // The head is complete: decides how its body is read.
    void startBody();
    void dispatch();
    // Reads what the socket holds into the buffer, at most `most` bytes; the number read.
    qint64 fill(qint64 most);
    // Takes `bytes` more of the listener's budget for bodies; answers 503 when it is spent, and
    // 401 when the body grows past what a request without a session may send.
    bool reserve(qint64 bytes);
    void releaseReserved();
    // The account whose session the request in hand presents; asked once per request.
    std::optional<qint64> sessionAccount();
    bool presentsSession() { return sessionAccount().has_value(); }
    // Answers a request that is not served and closes the connection.
    void fail(int status, const QString& text);
    void write(const ServerReply& reply, bool close);
    void feedFile();
    void replyWritten();
    void closeGracefully();
    void enter(Phase phase);
    qint64 now() const;

    QTcpSocket* m_socket;
    HttpListener& m_listener;
    QString m_peerAddress;
    qint64 m_openedMs = 0;
    bool m_reserve = false;
    std::optional<qint64> m_login;
    bool m_heard = false;
    Phase m_phase = Phase::head;
    qint64 m_phaseSinceMs = 0;
    QByteArray m_in;
    qsizetype m_scanFrom = 0;
    HttpHead m_head;
    QByteArray m_body;
    qint64 m_remaining = 0;
    qint64 m_reserved = 0;
    qint64 m_windowStartMs = 0;
    qint64 m_windowBytes = 0;
    qint64 m_windowNeed = 0;
    qint64 m_lastWriteMs = 0;
    qint64 m_lastReadMs = 0;
    quint64 m_serial = 0;
    bool m_closeAfterReply = false;
    bool m_sessionChecked = false;
    std::optional<qint64> m_sessionAccount;
    bool m_headOnly = false;
    bool m_ended = false;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileLeft = 0;
    QTimer* m_closeTimer = nullptr;
};

// The reply channel of one request. A plain value that may outlive its connection: once the
// client has gone, sending does nothing.
class HttpResponder {
public:
    HttpResponder() = default;
    HttpResponder(HttpConnection* connection, quint64 serial);

    void send(const ServerReply& reply) const;
    // The client is still connected and waits for this reply.
    bool waiting() const;

private:
    QPointer<HttpConnection> m_connection;
    quint64 m_serial = 0;
};
