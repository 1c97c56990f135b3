/*
 * Speaks IMAP over a MailLink: each command gets a fresh tag, and its answer is read up to the
 * line that starts with that tag. send() writes the command; command() then gathers the answer
 * line by line with its literals, while commandReadAside() takes it in one piece and has a worker
 * parse it. The parsing functions are static and work on plain lines. Commands share one link, so
 * each must finish before the next is sent. The overrides for TLS, wait limit and watch are shared
 * by all clients.
 */
#include "services/imap_client.h"

#include <QRegularExpression>

#include <QCoroFuture>
#include <QtConcurrent>

#include <algorithm>

#include "services/mail_link.h"
#include "utils/work_pool.h"

namespace {

std::optional<QSslConfiguration>& sslOverride()
{
    static std::optional<QSslConfiguration> configuration;
    return configuration;
}

// Read in the constructor, where kWaitLimitMs stands in when nothing is set.
std::optional<int>& waitLimitOverride()
{
    static std::optional<int> milliseconds;
    return milliseconds;
}

// Called on a worker and not locked, so it is to be set only while no read aside is running.
std::function<void()>& asideWatch()
{
    static std::function<void()> watch;
    return watch;
}

// The lines of an answer read whole, without their line ends.
QStringList linesOf(const QByteArray& answer)
{
    QStringList lines;
    for (qsizetype begin = 0; begin < answer.size();) {
        qsizetype end = answer.indexOf("\r\n", begin);
        // A last piece without a line end still counts as a line, while nothing is added after a
        // final CRLF: "a\r\nb" and "a\r\nb\r\n" both give a and b.
        if (end < 0) {
            end = answer.size();
        }
        lines.append(QString::fromLatin1(answer.constData() + begin, end - begin));
        begin = end + 2;
    }
    return lines;
}

// quote() escapes only backslashes and double quotes, so these characters have to be caught before
// a command is built.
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
    // In "BODY[] {123}" the brace stands at index 7 of 12 characters, so the slice starts at 8 and
    // takes 12 - 7 - 2 = 3 digits.
    const QStringView digits = QStringView(trimmed).sliced(open + 1, trimmed.size() - open - 2);
    if (digits.isEmpty() ||
        !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c.isDigit(); })) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong count = digits.toLongLong(&ok);
    // A count too large for 64 bits is treated as no literal at all.
    if (!ok) {
        return std::nullopt;
    }
    return qsizetype(count);
}

}  // namespace

// The function passed to the link makes its errors ImapException, the same type this client
// throws, so one catch covers both.
ImapClient::ImapClient(QString host, int port, QObject* parent)
    : QObject(parent),
      m_link(new MailLink(
          std::move(host), port, waitLimitOverride().value_or(kWaitLimitMs), sslOverride(),
          [](const QString& message) { return std::make_exception_ptr(ImapException(message)); },
          this))
{}

ImapClient::~ImapClient() = default;

void ImapClient::setSslConfiguration(const std::optional<QSslConfiguration>& configuration)
{
    sslOverride() = configuration;
}

void ImapClient::setWaitLimitForTesting(std::optional<int> milliseconds)
{
    waitLimitOverride() = milliseconds;
}

void ImapClient::watchReadsAsideForTesting(std::function<void()> watch)
{
    asideWatch() = std::move(watch);
}

QString ImapClient::tagFor(int counter)
{
    // The width is a minimum: 7 gives "T007" and 1000 gives "T1000".
    return QStringLiteral("T%1").arg(counter, 3, 10, QLatin1Char('0'));
}

QByteArray ImapClient::quote(const QString& text)
{
    QString escaped = text;
    // Backslashes go first; in the other order, those added before the double quotes would be
    // doubled as well.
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
            // The ends of an IMAP range may stand in either order and * is the highest UID, so
            // "58:*" in a mailbox ending at 57 still answers 57. This test drops it.
            if (ok && uid > lastUid) {
                uids.append(uid);
            }
        }
    }
    // Sorted first, a repeated UID stands beside its twin: one pass drops it. A first import
    // answers tens of thousands of UIDs, where looking each up in the list took seconds.
    std::sort(uids.begin(), uids.end());
    uids.erase(std::unique(uids.begin(), uids.end()), uids.end());
    return uids;
}

QByteArray ImapClient::uidSet(const QList<qint64>& uids)
{
    QByteArray set;
    for (qsizetype first = 0; first < uids.size();) {
        qsizetype last = first;
        // For 3, 4, 5, 9 the first run covers indexes 0 to 2 and gives "3:5", then index 3 gives
        // "9". Only ascending neighbours join, so an unsorted list gives a longer set that names
        // the same UIDs.
        while (last + 1 < uids.size() && uids.at(last + 1) == uids.at(last) + 1) {
            ++last;
        }
        if (!set.isEmpty()) {
            set += ',';
        }
        set += QByteArray::number(uids.at(first));
        if (last > first) {
            set += ':' + QByteArray::number(uids.at(last));
        }
        first = last + 1;
    }
    return set;
}

std::optional<qint64> ImapClient::parseFetchUid(const QString& line)
{
    // The bracket or blank before UID keeps a longer word that ends in UID from matching. "* 12
    // FETCH (UID 345" gives 345, not the sequence number 12.
    static const QRegularExpression pattern(QStringLiteral("[( ]UID\\s+(\\d+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 uid = match.captured(1).toLongLong(&ok);
    return ok ? std::optional<qint64>(uid) : std::nullopt;
}

QHash<qint64, qint64> ImapClient::parseSizes(const QStringList& lines)
{
    static const QRegularExpression sizePattern(QStringLiteral("RFC822\\.SIZE\\s+(\\d+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    QHash<qint64, qint64> sizes;
    for (const QString& line : lines) {
        const std::optional<qint64> uid = parseFetchUid(line);
        const QRegularExpressionMatch size = sizePattern.match(line);
        // Both values must stand on the same line: "* 3 FETCH (UID 7 RFC822.SIZE 2048)" stores
        // 2048 under 7. A later line for the same UID replaces the earlier size.
        if (line.startsWith(QStringLiteral("* ")) && uid && size.hasMatch()) {
            sizes.insert(*uid, size.captured(1).toLongLong());
        }
    }
    return sizes;
}

std::optional<qint64> ImapClient::parseUidValidity(const QStringList& lines)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\*\\s+OK\\s+\\[UIDVALIDITY\\s+(\\d+)\\]"),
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

// The greeting is taken off the link here; left unread, it would become the first line of the next
// command's answer.
QCoro::Task<> ImapClient::connectToServer()
{
    co_await m_link->open();
    // The greeting says nothing the client needs.
    co_await m_link->readLine();
}

QCoro::Task<> ImapClient::login(QString username, QString password)
{
    if (breaksCommandLine(username) || breaksCommandLine(password)) {
        throw ImapException(MailLink::loginFailedText());
    }
    bool refused = false;
    // Any ImapException from the command, a broken link's included, is replaced by the one login
    // text, so the server's own line is not passed on.
    try {
        co_await command("LOGIN " + quote(username) + ' ' + quote(password));
    } catch (const ImapException&) {
        refused = true;
    }
    if (refused) {
        throw ImapException(MailLink::loginFailedText());
    }
}

QCoro::Task<ImapSelectResult> ImapClient::selectInbox()
{
    const QStringList answer = co_await command(QByteArrayLiteral("SELECT INBOX"));
    co_return ImapSelectResult{parseUidValidity(answer)};
}

QCoro::Task<QList<qint64>> ImapClient::searchUidsAfter(qint64 lastUid)
{
    // A last UID of 57 asks for "58:*"; zero or less asks for the whole inbox.
    const QByteArray range =
        lastUid <= 0 ? QByteArrayLiteral("1:*") : QByteArray::number(lastUid + 1) + ":*";
    // Typed as std::function because commandReadAside deduces T from it, which a bare lambda would
    // not allow.
    std::function<QList<qint64>(const QStringList&)> read = [lastUid](const QStringList& lines) {
        return parseSearch(lines, lastUid);
    };
    QList<qint64> uids = co_await commandReadAside("UID SEARCH UID " + range, read);
    co_return uids;
}

QCoro::Task<QHash<qint64, qint64>> ImapClient::messageSizes(QList<qint64> uids)
{
    // Without UIDs the command would lack its sequence set, which IMAP requires, so nothing is
    // sent.
    if (uids.isEmpty()) {
        co_return QHash<qint64, qint64>();
    }
    std::function<QHash<qint64, qint64>(const QStringList&)> read = &ImapClient::parseSizes;
    QHash<qint64, qint64> sizes =
        co_await commandReadAside("UID FETCH " + uidSet(uids) + " (RFC822.SIZE)", read);
    co_return sizes;
}

QCoro::Task<> ImapClient::fetchRawMessages(QList<qint64> uids, MessageSink onMessage)
{
    if (uids.isEmpty()) {
        co_return;
    }
    // Servers name the UID before the body, but may name it after: then the body waits for the
    // rest of its answer's line.
    std::optional<qint64> uid;
    std::optional<QByteArray> waiting;
    // Captures locals by reference, which holds because command() is awaited to its end below.
    // With "* 1 FETCH (UID 7 BODY[] {5}" the body goes out at once; with "* 1 FETCH (BODY[] {5}"
    // it waits until the next line, " UID 7)", names it.
    LineSink handOver = [&](const QString& line, QByteArray* literal) {
        const bool answerStarts = line.startsWith(QStringLiteral("* "));
        // A new answer discards a body that never got its UID, so it cannot be handed over under
        // the next message's UID.
        if (answerStarts) {
            uid = parseFetchUid(line);
            waiting.reset();
        } else if (waiting && !uid) {
            uid = parseFetchUid(line);
        }
        if (literal) {
            waiting = std::move(*literal);
        }
        if (waiting && uid) {
            onMessage(*uid, std::move(*waiting));
            waiting.reset();
        }
    };
    co_await command("UID FETCH " + uidSet(uids) + " (BODY.PEEK[])", handOver);
}

QCoro::Task<std::optional<QByteArray>> ImapClient::fetchRawMessage(qint64 uid)
{
    std::optional<QByteArray> body;
    // Kept as a std::function: a lambda's own type in the coroutine frame has no linkage.
    MessageSink keep = [&body, uid](qint64 fetched, QByteArray raw) {
        if (fetched == uid) {
            body = std::move(raw);
        }
    };
    const QList<qint64> one{uid};
    co_await fetchRawMessages(one, keep);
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
    m_link->close();
}

bool ImapClient::isBroken() const
{
    return m_link->isClosed() || m_link->hasTimedOut();
}

QCoro::Task<QStringList> ImapClient::command(QByteArray text, LineSink onLine)
{
    const QString tag = send(text);
    // The blank matters: without it "T100" would also match a line tagged "T1000".
    const QString tagged = tag + u' ';
    QStringList answer;
    for (;;) {
        const QString line = co_await m_link->readLine();
        answer.append(line);
        // A literal is read by its count, since its bytes may hold line ends or text that looks
        // like the tag. The interrupted line continues after it, so the next readLine() yields its
        // rest, often just ")". The literal itself is not kept in the returned lines.
        if (const std::optional<qsizetype> size = literalSize(line)) {
            QByteArray literal = co_await m_link->readBytes(*size);
            if (onLine) {
                onLine(line, &literal);
            }
            continue;
        }
        if (onLine) {
            onLine(line, nullptr);
        }
        if (line.startsWith(tagged)) {
            requireOk(line, tag);
            co_return answer;
        }
    }
}

template <typename T>
QCoro::Task<T> ImapClient::commandReadAside(QByteArray text,
                                            std::function<T(const QStringList&)> read)
{
    const QString tag = send(text);
    QByteArray answer = co_await m_link->readThroughLineStarting(tag.toLatin1() + ' ');
    // The tagged line is the last; only it is looked at here.
    answer.chop(2);
    // With the final CRLF chopped off, the last one left stands just before the tagged line; if
    // there is none, the tagged line is the whole answer.
    const qsizetype lastLine = answer.lastIndexOf("\r\n");
    requireOk(QString::fromLatin1(answer.mid(lastLine < 0 ? 0 : lastLine + 2)), tag);
    // Started only after the status was found OK, so a refused answer never reaches `read`. Both
    // captures are by value, which keeps the worker independent of the coroutine's frame.
    QFuture<T> reading = QtConcurrent::run(&WorkPool::instance(), [answer, read] {
        if (const std::function<void()>& watch = asideWatch()) {
            watch();
        }
        return read(linesOf(answer));
    });
    T value = co_await reading;
    co_return value;
}

QString ImapClient::send(const QByteArray& text)
{
    if (isBroken()) {
        throw ImapException(m_link->isClosed() ? MailLink::closedText() : MailLink::timeoutText());
    }
    // Raised before use, so the first tag is "T001" and no tag repeats among the commands a client
    // sends.
    const QString tag = tagFor(++m_tagCounter);
    m_link->write(tag.toLatin1() + ' ' + text + "\r\n");
    return tag;
}

void ImapClient::requireOk(const QString& tagged, const QString& tag)
{
    // Skips the tag and the blank after it: "T004 NO failed" leaves "NO failed".
    const QString status = tagged.mid(tag.size() + 1).trimmed();
    if (!status.startsWith(QStringLiteral("OK"), Qt::CaseInsensitive)) {
        throw ImapException(QStringLiteral("IMAP hatası: ") + tagged);
    }
}
