#include "services/imap_client.h"

#include <QRegularExpression>
#include <QSslSocket>

#include <algorithm>

namespace {

const QString kConnectFailed = QStringLiteral("Sunucuya bağlanılamadı — adres/port doğru mu?");
const QString kTlsFailed = QStringLiteral(
    "Güvenli bağlantı (TLS) kurulamadı — antivirüs/güvenlik duvarı programınız (ör. Avast) SSL "
    "taramasıyla bu bağlantıyı engelliyor olabilir. Orvanta'i antivirüs istisna listesine "
    "eklemeyi deneyin.");
const QString kLoginFailed = QStringLiteral("Kullanıcı adı veya şifre hatalı");
const QString kClosed = QStringLiteral("Bağlantı beklenmedik şekilde kapandı");
const QString kTimeout = QStringLiteral("Sunucudan yanıt gelmedi (zaman aşımı)");
const QByteArray kCrLf = QByteArrayLiteral("\r\n");

std::optional<QSslConfiguration>& sslOverride()
{
    static std::optional<QSslConfiguration> configuration;
    return configuration;
}

std::optional<int>& waitLimitOverride()
{
    static std::optional<int> milliseconds;
    return milliseconds;
}

bool breaksCommandLine(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

// The byte count of a line that announces a literal ("… {123}"), or none.
std::optional<qsizetype> literalSize(const QString& line)
{
    QString trimmed = line;
    while (!trimmed.isEmpty() && trimmed.back().isSpace()) {
        trimmed.chop(1);
    }
    if (!trimmed.endsWith(u'}')) {
        return std::nullopt;
    }
    const qsizetype open = trimmed.lastIndexOf(u'{');
    if (open < 0) {
        return std::nullopt;
    }
    const QStringView digits = QStringView(trimmed).sliced(open + 1, trimmed.size() - open - 2);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong count = digits.toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return qsizetype(count);
}

}  // namespace

ImapClient::ImapClient(QString host, int port, QObject* parent)
    : QObject(parent), m_host(std::move(host)), m_port(port), m_socket(new QSslSocket(this))
{
    m_waitLimit.setSingleShot(true);
    m_waitLimit.setInterval(waitLimitOverride().value_or(kWaitLimitMs));
    QObject::connect(&m_waitLimit, &QTimer::timeout, this, [this] {
        m_timedOut = true;
        wake();
    });
    if (sslOverride()) {
        m_socket->setSslConfiguration(*sslOverride());
    }
    QObject::connect(m_socket, &QSslSocket::connected, this, [this] { m_tcpConnected = true; });
    QObject::connect(m_socket, &QSslSocket::encrypted, this, [this] {
        m_link = Link::encrypted;
        wake();
    });
    QObject::connect(m_socket, &QSslSocket::readyRead, this, [this] {
        m_buffer += m_socket->readAll();
        wake();
    });
    QObject::connect(m_socket, &QSslSocket::disconnected, this, [this] {
        m_closed = true;
        wake();
    });
    // Errors of an established stream are ignored: its end arrives as `disconnected`.
    QObject::connect(m_socket, &QSslSocket::errorOccurred, this, [this] {
        if (m_link != Link::connecting) {
            return;
        }
        // Once TCP stands, whatever stops the handshake is a TLS failure.
        m_link = m_tcpConnected ? Link::tlsFailed : Link::socketFailed;
        wake();
    });
}

ImapClient::~ImapClient() = default;

void ImapClient::setSslConfiguration(const std::optional<QSslConfiguration>& configuration)
{
    sslOverride() = configuration;
}

void ImapClient::setWaitLimitForTesting(std::optional<int> milliseconds)
{
    waitLimitOverride() = milliseconds;
}

QString ImapClient::tagFor(int counter)
{
    return QStringLiteral("T%1").arg(counter, 3, 10, QLatin1Char('0'));
}

QByteArray ImapClient::quote(const QString& text)
{
    QString escaped = text;
    escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    escaped.replace(QStringLiteral("\""), QStringLiteral("\\\""));
    return '"' + escaped.toUtf8() + '"';
}

QList<qint64> ImapClient::parseSearch(const QStringList& lines, qint64 lastUid)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QList<qint64> uids;
    for (const QString& line : lines) {
        if (!line.startsWith(QStringLiteral("* SEARCH"))) {
            continue;
        }
        for (const QString& piece : line.mid(8).trimmed().split(blanks, Qt::SkipEmptyParts)) {
            bool ok = false;
            const qint64 uid = piece.toLongLong(&ok);
            if (ok && uid > lastUid && !uids.contains(uid)) {
                uids.append(uid);
            }
        }
    }
    std::sort(uids.begin(), uids.end());
    return uids;
}

std::optional<qint64> ImapClient::parseUidValidity(const QStringList& lines)
{
    static const QRegularExpression pattern(QStringLiteral("^\\*\\s+OK\\s+\\[UIDVALIDITY\\s+(\\d+)\\]"),
                                            QRegularExpression::CaseInsensitiveOption);
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = pattern.match(line);
        if (match.hasMatch()) {
            bool ok = false;
            const qint64 value = match.captured(1).toLongLong(&ok);
            if (ok) {
                return value;
            }
        }
    }
    return std::nullopt;
}

QCoro::Task<> ImapClient::connectToServer()
{
    m_socket->connectToHostEncrypted(m_host, quint16(m_port));
    while (m_link == Link::connecting) {
        co_await WakeAwaiter{*this};
    }
    if (m_link == Link::socketFailed) {
        throw ImapException(kConnectFailed);
    }
    if (m_link == Link::tlsFailed) {
        throw ImapException(kTlsFailed);
    }
    // The greeting says nothing the client needs.
    co_await readLine();
}

QCoro::Task<> ImapClient::login(QString username, QString password)
{
    if (breaksCommandLine(username) || breaksCommandLine(password)) {
        throw ImapException(kLoginFailed);
    }
    bool refused = false;
    try {
        co_await command("LOGIN " + quote(username) + ' ' + quote(password));
    } catch (const ImapException&) {
        refused = true;
    }
    if (refused) {
        throw ImapException(kLoginFailed);
    }
}

QCoro::Task<ImapSelectResult> ImapClient::selectInbox()
{
    const QStringList answer = co_await command(QByteArrayLiteral("SELECT INBOX"));
    co_return ImapSelectResult{parseUidValidity(answer)};
}

QCoro::Task<QList<qint64>> ImapClient::searchUidsAfter(qint64 lastUid)
{
    const QByteArray range =
        lastUid <= 0 ? QByteArrayLiteral("1:*") : QByteArray::number(lastUid + 1) + ":*";
    const QStringList answer = co_await command("UID SEARCH UID " + range);
    co_return parseSearch(answer, lastUid);
}

QCoro::Task<std::optional<QByteArray>> ImapClient::fetchRawMessage(qint64 uid)
{
    std::optional<QByteArray> body;
    // Kept as a std::function: a lambda's own type in the coroutine frame has no linkage.
    LiteralSink keepLast = [&body](QByteArray literal) { body = std::move(literal); };
    co_await command("UID FETCH " + QByteArray::number(uid) + " (BODY.PEEK[])", keepLast);
    co_return body;
}

QCoro::Task<> ImapClient::logout()
{
    if (isBroken()) {
        co_return;
    }
    try {
        co_await command(QByteArrayLiteral("LOGOUT"));
    } catch (...) {
        // Whatever the server says now, the run is over.
    }
}

void ImapClient::close()
{
    QObject::disconnect(m_socket, nullptr, this, nullptr);
    m_waitLimit.stop();
    m_closed = true;
    m_socket->abort();
}

void ImapClient::wake()
{
    if (m_waiter) {
        QMetaObject::invokeMethod(this, &ImapClient::resumeWaiter, Qt::QueuedConnection);
    }
}

void ImapClient::resumeWaiter()
{
    if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, {})) {
        waiter.resume();
    }
}

QCoro::Task<> ImapClient::waitForData()
{
    if (m_closed) {
        co_return;
    }
    m_timedOut = false;
    m_waitLimit.start();
    co_await WakeAwaiter{*this};
    m_waitLimit.stop();
    if (m_timedOut) {
        m_timedOutOnce = true;
        throw ImapException(kTimeout);
    }
}

QCoro::Task<QString> ImapClient::readLine()
{
    qsizetype searchFrom = 0;
    for (;;) {
        const qsizetype end = m_buffer.indexOf(kCrLf, searchFrom);
        if (end >= 0) {
            const QString line = QString::fromLatin1(m_buffer.left(end));
            m_buffer.remove(0, end + 2);
            co_return line;
        }
        if (m_closed) {
            throw ImapException(kClosed);
        }
        // Only the newly arrived bytes (and a CR left at the end) need looking at again.
        searchFrom = std::max<qsizetype>(0, m_buffer.size() - 1);
        co_await waitForData();
    }
}

QCoro::Task<QByteArray> ImapClient::readBytes(qsizetype count)
{
    while (m_buffer.size() < count) {
        if (m_closed) {
            throw ImapException(kClosed);
        }
        co_await waitForData();
    }
    QByteArray bytes = m_buffer.left(count);
    m_buffer.remove(0, count);
    co_return bytes;
}

QCoro::Task<QStringList> ImapClient::command(QByteArray text, LiteralSink onLiteral)
{
    if (isBroken()) {
        throw ImapException(m_closed ? kClosed : kTimeout);
    }
    const QString tag = tagFor(++m_tagCounter);
    m_socket->write(tag.toLatin1() + ' ' + text + kCrLf);
    const QString tagged = tag + u' ';
    QStringList answer;
    for (;;) {
        const QString line = co_await readLine();
        answer.append(line);
        if (const std::optional<qsizetype> size = literalSize(line)) {
            QByteArray literal = co_await readBytes(*size);
            if (onLiteral) {
                onLiteral(std::move(literal));
            }
            continue;
        }
        if (!line.startsWith(tagged)) {
            continue;
        }
        const QString status = line.mid(tagged.size()).trimmed();
        if (status.startsWith(QStringLiteral("OK"), Qt::CaseInsensitive)) {
            co_return answer;
        }
        throw ImapException(QStringLiteral("IMAP hatası: ") + line);
    }
}
