/*
 * Runs a TLS socket for one reading coroutine. Socket signals and the wait timer only record what
 * happened, in the buffer, the state or a flag, and then call wake(), which resumes the suspended
 * reader later from the event loop. The read methods loop: they look in the buffer, then at the
 * closed flag, then wait again. open() has to finish before anything is read, and there must be
 * only one reader at a time because m_waiter holds a single handle.
 */
#include "services/mail_link.h"

#include <QSslSocket>

#include <algorithm>
#include <utility>

namespace {

const QByteArray kMailLineEnd = QByteArrayLiteral("\r\n");

}  // namespace

const QString& MailLink::connectFailedText()
{
    static const QString text = QStringLiteral("Sunucuya bağlanılamadı — adres/port doğru mu?");
    return text;
}

const QString& MailLink::tlsFailedText()
{
    static const QString text = QStringLiteral(
        "Güvenli bağlantı (TLS) kurulamadı — antivirüs/güvenlik duvarı programınız (ör. Avast) "
        "SSL taramasıyla bu bağlantıyı engelliyor olabilir. Orvanta'i antivirüs istisna "
        "listesine eklemeyi deneyin.");
    return text;
}

const QString& MailLink::loginFailedText()
{
    static const QString text = QStringLiteral("Kullanıcı adı veya şifre hatalı");
    return text;
}

const QString& MailLink::closedText()
{
    static const QString text = QStringLiteral("Bağlantı beklenmedik şekilde kapandı");
    return text;
}

const QString& MailLink::timeoutText()
{
    static const QString text = QStringLiteral("Sunucudan yanıt gelmedi (zaman aşımı)");
    return text;
}

MailLink::MailLink(QString host, int port, int waitLimitMs, std::optional<QSslConfiguration> ssl,
                   Failure failure, QObject* parent)
    : QObject(parent),
      m_host(std::move(host)),
      m_port(port),
      m_failure(std::move(failure)),
      m_socket(new QSslSocket(this))
{
    m_waitLimit.setSingleShot(true);
    m_waitLimit.setInterval(waitLimitMs);
    connect(&m_waitLimit, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        wake();
    });
    if (ssl) {
        m_socket->setSslConfiguration(*ssl);
    }
    // No wake here: the handshake is still to come. The flag only decides later which failure text
    // fits.
    connect(m_socket, &QSslSocket::connected, this, [this] { m_tcpConnected = true; });
    connect(m_socket, &QSslSocket::encrypted, this, [this] {
        m_state = State::encrypted;
        wake();
    });
    connect(m_socket, &QSslSocket::readyRead, this, [this] {
        // Bytes are added as they come, in whatever pieces, and it is the read methods that find
        // the borders of lines and blocks.
        m_buffer += m_socket->readAll();
        wake();
    });
    connect(m_socket, &QSslSocket::disconnected, this, [this] {
        m_closed = true;
        wake();
    });
    // Errors of an established stream are ignored: its end arrives as `disconnected`.
    connect(m_socket, &QSslSocket::errorOccurred, this, [this] {
        if (m_state != State::connecting) {
            return;
        }
        // Once TCP stands, whatever stops the handshake is a TLS failure.
        m_state = m_tcpConnected ? State::tlsFailed : State::socketFailed;
        wake();
    });
}

MailLink::~MailLink() = default;

QCoro::Task<> MailLink::open()
{
    m_socket->connectToHostEncrypted(m_host, quint16(m_port));
    // Other events can wake the coroutine as well, so it waits again until the state has really
    // changed.
    while (m_state == State::connecting) {
        co_await WakeAwaiter{*this};
    }
    if (m_state == State::socketFailed) {
        fail(connectFailedText());
    }
    if (m_state == State::tlsFailed) {
        fail(tlsFailedText());
    }
}

QCoro::Task<QString> MailLink::readLine()
{
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype end = m_buffer.indexOf(kMailLineEnd, searchFrom);
        if (end >= 0) {
            // Latin-1 maps each byte to one character, so bytes outside ASCII are kept one for one
            // and not decoded.
            const QString line = QString::fromLatin1(m_buffer.left(end));
            m_buffer.remove(0, end + 2);
            co_return line;
        }
        // Checked after the buffer search, so whole lines that came before the end of the stream
        // are still delivered.
        if (m_closed) {
            fail(closedText());
        }
        // Only the newly arrived bytes (and a CR left at the end) need looking at again.
        searchFrom = std::max<qsizetype>(0, m_buffer.size() - 1);
        co_await waitForData();
    }
}

QCoro::Task<QByteArray> MailLink::readBytes(qsizetype count)
{
    // Returns without waiting when enough is buffered already, as it is for a count of 0. Bytes
    // beyond the count stay for the next read.
    while (m_buffer.size() < count) {
        if (m_closed) {
            fail(closedText());
        }
        co_await waitForData();
    }
    QByteArray bytes = m_buffer.left(count);
    m_buffer.remove(0, count);
    co_return bytes;
}

QCoro::Task<QByteArray> MailLink::readThroughLineStarting(QByteArray start)
{
    const QByteArray marker = kMailLineEnd + start;
    std::optional<qsizetype> lineBegin;
    qsizetype searchFrom = 0;
    for (;;) {
        // The very first line has no line end before it, so the marker cannot find it and it is
        // tested on its own.
        if (!lineBegin && m_buffer.startsWith(start)) {
            lineBegin = 0;
        }
        if (!lineBegin) {
            if (const qsizetype found = m_buffer.indexOf(marker, searchFrom); found >= 0) {
                // The position stays valid across waits, because new bytes are only added at the
                // end while this method runs.
                lineBegin = found + kMailLineEnd.size();
            }
        }
        if (lineBegin) {
            // With start "A1 " and buffer "* x\r\nA1 OK\r\n" the marker is at 3, the line begins
            // at 5 and ends at 10, so 12 bytes are returned.
            if (const qsizetype end = m_buffer.indexOf(kMailLineEnd, *lineBegin); end >= 0) {
                QByteArray bytes = m_buffer.left(end + kMailLineEnd.size());
                m_buffer.remove(0, bytes.size());
                co_return bytes;
            }
        }
        if (m_closed) {
            fail(closedText());
        }
        // Only the newly arrived bytes (and a marker's start left at the end) need looking at.
        searchFrom = std::max<qsizetype>(0, m_buffer.size() - marker.size() + 1);
        co_await waitForData();
    }
}

void MailLink::write(const QByteArray& bytes)
{
    m_socket->write(bytes);
}

void MailLink::close(bool letWritesOut)
{
    // The signals are cut first, so the disconnection caused below runs none of the handlers.
    disconnect(m_socket, nullptr, this, nullptr);
    m_waitLimit.stop();
    m_closed = true;
    // QSslSocket's close() lets pending writes go out before it disconnects, while abort()
    // discards them.
    if (letWritesOut) {
        m_socket->close();
    } else {
        m_socket->abort();
    }
}

void MailLink::wake()
{
    if (m_waiter) {
        // Several calls may be queued before the first one runs. A surplus one finds no waiter, or
        // resumes a reader that just checks its buffer again.
        QMetaObject::invokeMethod(this, &MailLink::resumeWaiter, Qt::QueuedConnection);
    }
}

void MailLink::resumeWaiter()
{
    // The handle is cleared before resuming, because the coroutine may wait again at once and
    // store a new one.
    if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, {})) {
        waiter.resume();
    }
}

QCoro::Task<> MailLink::waitForData()
{
    if (m_closed) {
        co_return;
    }
    m_timedOut = false;
    // The limit starts afresh with each wait, so it bounds the silence between arrivals and not
    // the length of a whole answer.
    m_waitLimit.start();
    co_await WakeAwaiter{*this};
    m_waitLimit.stop();
    if (m_timedOut) {
        // m_timedOut is reset by the next wait, while this flag stays set for the life of the
        // link.
        m_timedOutOnce = true;
        fail(timeoutText());
    }
}

void MailLink::fail(const QString& message) const
{
    // The failure function must return a non-null exception pointer, as rethrowing a null one is
    // undefined.
    std::rethrow_exception(m_failure(message));
}
