#pragma once

#include <QByteArray>
#include <QObject>
#include <QSslConfiguration>
#include <QString>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>

class QSslSocket;

// The TLS connection of a mail client (TLS from the first byte: no plain connection, no
// STARTTLS), read by one coroutine a line or a byte count at a time. Each wait for the server
// is limited. A failure throws what the client's `failure` makes of its Turkish text, so each
// protocol keeps its own error type.
class MailLink : public QObject {
    Q_OBJECT

public:
    using Failure = std::function<std::exception_ptr(const QString& message)>;

    static const QString& connectFailedText();
    static const QString& tlsFailedText();
    static const QString& loginFailedText();
    static const QString& closedText();
    static const QString& timeoutText();

    MailLink(QString host, int port, int waitLimitMs, std::optional<QSslConfiguration> ssl,
             Failure failure, QObject* parent = nullptr);
    ~MailLink() override;

    // Connects and shakes hands; fails with the connection's or the handshake's text.
    QCoro::Task<> open();
    QCoro::Task<QString> readLine();
    QCoro::Task<QByteArray> readBytes(qsizetype count);
    // The bytes up to and including the first whole line that starts with `start`, as they
    // arrived: a long answer is then split elsewhere instead of a line at a time here. Only for
    // answers that carry no literal (a literal's bytes could hold such a line).
    QCoro::Task<QByteArray> readThroughLineStarting(QByteArray start);
    void write(const QByteArray& bytes);
    // Ends the link at once; with `letWritesOut`, after what was written has gone.
    void close(bool letWritesOut = false);

    bool isClosed() const { return m_closed; }
    // An answer did not come in time once: what arrives later would be read as the next one.
    bool hasTimedOut() const { return m_timedOutOnce; }

private:
    // Suspends the one reading coroutine until wake() (or the wait limit) resumes it.
    struct WakeAwaiter {
        MailLink& link;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle) noexcept { link.m_waiter = handle; }
        void await_resume() const noexcept {}
    };
    // Something arrived: data, the end of the stream, the outcome of the connection, or the
    // end of the wait. The reader resumes from the event loop, never inside a socket signal.
    void wake();
    void resumeWaiter();
    QCoro::Task<> waitForData();
    [[noreturn]] void fail(const QString& message) const;

    enum class State { connecting, encrypted, socketFailed, tlsFailed };

    QString m_host;
    int m_port;
    Failure m_failure;
    QSslSocket* m_socket;
    QByteArray m_buffer;
    bool m_closed = false;
    bool m_tcpConnected = false;
    bool m_timedOut = false;
    bool m_timedOutOnce = false;
    State m_state = State::connecting;
    std::coroutine_handle<> m_waiter;
    QTimer m_waitLimit;
};
