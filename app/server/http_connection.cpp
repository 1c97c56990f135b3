/*
 * Serves one client socket as a state machine driven by socket signals, the listener's calls to
 * checkTimes() and a closing timer. process() repeats step() until a phase has to wait, taking a
 * request from its head through a declared or chunked body to dispatch(), which hands it over with
 * a numbered HttpResponder. reply() takes an answer only for the current number while it is being
 * handled; write() sends it, and replyWritten() returns to the head phase or closes. Body bytes
 * that are kept are booked with the listener first and given back by releaseReserved(). m_ended
 * makes sure that the listener hears of the end once.
 */
#include "server/http_connection.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include "server/http_error.h"
#include "server/http_listener.h"
#include "server/server_request.h"

namespace {

// The largest piece taken from the socket at a time while a body comes in.
constexpr qint64 kReadPiece = 256 * 1024;
// What the socket keeps for a connection that is not being read, before the sender is held up.
constexpr qint64 kSocketReadBuffer = 64 * 1024;
// A file reply goes out in pieces, never read whole, with this much queued ahead.
constexpr qint64 kFilePiece = 64 * 1024;
// Feeding stops once this much is unsent, so with 64 KiB pieces the queued file data stays below
// 320 KiB.
constexpr qint64 kFileAhead = 256 * 1024;
// A chunk-size line (with its extensions) longer than this is not one.
constexpr qsizetype kMostChunkLine = 1024;
// Closing: what the client still sends is thrown away until it has been quiet this long, or
// the longer time has passed, so that the answer reaches a client that is still sending.
constexpr qint64 kQuietMs = 150;
// Counted from the start of closing. The hard drop comes only after this time plus the listener's
// writeStallMs.
constexpr qint64 kLingerMs = 2000;
// A declared body up to this many times the limit is read and thrown away before the answer:
// a client that is still sending may not read an answer sent earlier.
constexpr qint64 kDrainFactor = 4;
// Goes out as Retry-After with a 503 whose reply names no wait of its own.
constexpr int kRetryAfterBusySeconds = 5;
// A body from this size on is handed to the socket on its own, without a copy; a smaller one
// goes out in one piece with the head.
constexpr qint64 kBodyApartBytes = 16 * 1024;

const QString kBodyTooLarge = QStringLiteral("İstek gövdesi çok büyük");
const QString kHeadTooLarge = QStringLiteral("İstek başlığı çok büyük");
const QString kTooSlow = QStringLiteral("İstek zamanında tamamlanmadı");
const QString kBadChunk = QStringLiteral("Geçersiz parçalı gövde");
const QString kNoSession = QStringLiteral("Giriş gerekli");

// Clients act on the number, not on this text, so a status without a case here still goes out as a
// valid line.
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200:
        return QByteArrayLiteral("OK");
    case 400:
        return QByteArrayLiteral("Bad Request");
    case 401:
        return QByteArrayLiteral("Unauthorized");
    case 403:
        return QByteArrayLiteral("Forbidden");
    case 404:
        return QByteArrayLiteral("Not Found");
    case 408:
        return QByteArrayLiteral("Request Timeout");
    case 429:
        return QByteArrayLiteral("Too Many Requests");
    case 431:
        return QByteArrayLiteral("Request Header Fields Too Large");
    case 500:
        return QByteArrayLiteral("Internal Server Error");
    case 503:
        return QByteArrayLiteral("Service Unavailable");
    default:
        return QByteArrayLiteral("Status");
    }
}

// The end of a head in `buffer` from `from` on: the length of its text (without the empty line)
// and of all its bytes; none while it is incomplete, with `from` moved on to where to look next.
std::optional<std::pair<qsizetype, qsizetype>> headEnd(const QByteArray& buffer, qsizetype& from)
{
    // For "GET / HTTP/1.1\r\n\r\n" the line end at 15 is followed by "\r\n", which gives {15, 18}.
    // The 15 bytes still end in '\r', which HttpHead::parse takes off. Bare '\n' line ends are
    // accepted as well.
    qsizetype i = buffer.indexOf('\n', from);
    while (i >= 0) {
        if (i + 1 >= buffer.size()) break;
        if (buffer.at(i + 1) == '\n') return std::pair{i, i + 2};
        if (buffer.at(i + 1) == '\r') {
            if (i + 2 >= buffer.size()) break;
            if (buffer.at(i + 2) == '\n') return std::pair{i, i + 3};
        }
        i = buffer.indexOf('\n', i + 1);
    }
    // A line end whose next bytes are still to come is looked at again: after "...\r\n\r" the
    // search resumes at that '\n', so one more byte can complete the match.
    from = i >= 0 ? i : buffer.size();
    return std::nullopt;
}

// Whether the bytes received so far can still begin a request line: a method of token
// characters and a blank. Anything else (a TLS greeting, a stray protocol) is refused at once
// instead of waiting for a head that never comes.
bool couldStartRequest(const QByteArray& buffer)
{
    static const QByteArrayView tokenSigns("!#$%&'*+-.^_`|~");
    for (const char c : buffer) {
        // A blank in first place passes as well; readRequestLine() refuses it once the head is
        // whole.
        if (c == ' ') return true;
        const bool token = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                           (c >= 'A' && c <= 'Z') || tokenSigns.contains(c);
        if (!token) return false;
    }
    // An empty buffer, or a method still without its blank, is left for more bytes to decide.
    return true;
}

// The size is hexadecimal and anything after a semicolon is ignored: "1a;x=y" gives 1 * 16 + 10 =
// 26. Fifteen digits are at most 60 bits, so neither the value nor its sum with the body's size
// overflows.
std::optional<qint64> chunkSizeOf(QByteArrayView line)
{
    const qsizetype semicolon = line.indexOf(';');
    if (semicolon >= 0) line = line.first(semicolon);
    line = line.trimmed();
    if (line.isEmpty() || line.size() > 15) return std::nullopt;
    qint64 size = 0;
    for (const char c : line) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0) return std::nullopt;
        size = size * 16 + digit;
    }
    return size;
}

}  // namespace

// The listener is the parent of the connection and the connection the parent of the socket. All
// clocks start at the same moment, so no time check compares against zero.
HttpConnection::HttpConnection(QTcpSocket* socket, HttpListener& listener, bool inReserve)
    : QObject(&listener), m_socket(socket), m_listener(listener), m_reserve(inReserve)
{
    socket->setParent(this);
    socket->setReadBufferSize(kSocketReadBuffer);
    // Kept as text from the start, because the socket names its peer only while it is connected.
    m_peerAddress = ServerRequest::addressText(socket->peerAddress());
    m_phaseSinceMs = now();
    m_openedMs = m_phaseSinceMs;
    m_lastWriteMs = m_phaseSinceMs;
    m_lastReadMs = m_phaseSinceMs;
    connect(socket, &QTcpSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QTcpSocket::bytesWritten, this, &HttpConnection::onBytesWritten);
    connect(socket, &QTcpSocket::disconnected, this, &HttpConnection::onDisconnected);
    // Bytes that arrived before the connects above raise no readyRead of their own. The call is
    // queued so that the code creating the connection finishes first.
    if (socket->bytesAvailable() > 0) {
        QMetaObject::invokeMethod(this, &HttpConnection::process, Qt::QueuedConnection);
    }
}

HttpConnection::~HttpConnection()
{
    // A connection destroyed without a disconnect still gives its booked bytes back; after
    // onDisconnected() both steps here have nothing left to do.
    releaseReserved();
    if (!m_ended) {
        m_listener.ended(this);
    }
}

qint64 HttpConnection::now() const
{
    return m_listener.now();
}

// Restarts the phase clock, which the head timeout, givesWayBefore() and the closing limits
// measure from. Moves between the chunk phases set m_phase directly, since the body window and not
// this clock judges their pace.
void HttpConnection::enter(Phase phase)
{
    m_phase = phase;
    m_phaseSinceMs = now();
}

// m_heard changes only when fill() reads, so bytes still lying in the socket have to be asked for
// separately.
bool HttpConnection::silent() const
{
    return !m_heard && m_phase == Phase::head && m_socket->bytesAvailable() == 0;
}

bool HttpConnection::waiting() const
{
    return !m_ended && m_phase == Phase::head && m_in.isEmpty() && m_socket->bytesAvailable() == 0;
}

bool HttpConnection::givesWayBefore(const HttpConnection& other) const
{
    // The rank decides before the time does: a connection that sent nothing (0) goes before one
    // without a login (1), even if it opened later. Within a rank the older phase start goes
    // first, and that start is renewed after each reply.
    const auto rank = [](const HttpConnection& connection) {
        return connection.m_heard ? (connection.m_login ? 2 : 1) : 0;
    };
    if (rank(*this) != rank(other)) {
        return rank(*this) < rank(other);
    }
    return m_phaseSinceMs < other.m_phaseSinceMs;
}

// The number matters because the same connection may already be handling a later request than the
// one asked about.
bool HttpConnection::awaits(quint64 serial) const
{
    return !m_ended && m_phase == Phase::handling && serial == m_serial &&
           m_socket->state() == QAbstractSocket::ConnectedState;
}

void HttpConnection::onReadyRead()
{
    if (m_phase == Phase::closing) {
        // Noting the time puts off the quiet spell the close timer waits for, so a client that is
        // still sending is not cut off early.
        m_socket->skip(m_socket->bytesAvailable());
        m_lastReadMs = now();
        return;
    }
    process();
}

void HttpConnection::process()
{
    // A step may end the connection, for example when a handler replies at once with a file that
    // cannot be read through. The object itself is still there then, because onDisconnected() only
    // schedules its deletion.
    while (!m_ended && step()) {
    }
}

// While a request is handled or its reply written, bytes of the next one stay in m_in or in the
// socket. replyWritten() starts the reading again.
bool HttpConnection::step()
{
    switch (m_phase) {
    case Phase::head:
        return readHead();
    case Phase::body:
        return readBody();
    case Phase::chunkSize:
        return readChunkSize();
    case Phase::chunkData:
        return readChunkData();
    case Phase::chunkDataEnd:
        return readChunkDataEnd();
    case Phase::trailers:
        return readTrailers();
    case Phase::draining:
        return drain();
    case Phase::handling:
    case Phase::writing:
    case Phase::closing:
        return false;
    }
    return false;
}

// The buffer grows first and is cut back to what was really read; a failed read counts as zero
// bytes. Callers treat 0 as "wait for readyRead".
qint64 HttpConnection::fill(qint64 most)
{
    const qint64 take = std::min(m_socket->bytesAvailable(), most);
    if (take <= 0) {
        return 0;
    }
    const qsizetype old = m_in.size();
    m_in.resize(old + take);
    const qint64 got = std::max<qint64>(0, m_socket->read(m_in.data() + old, take));
    m_in.resize(old + got);
    m_lastReadMs = now();
    m_heard = m_heard || got > 0;
    return got;
}

bool HttpConnection::readHead()
{
    // Empty lines ahead of a request line are allowed and skipped.
    qsizetype lead = 0;
    while (lead < m_in.size() && (m_in.at(lead) == '\r' || m_in.at(lead) == '\n')) {
        ++lead;
    }
    if (lead > 0) {
        m_in.remove(0, lead);
        // The offsets have shifted, so the search for the end of the head starts over.
        m_scanFrom = 0;
    }
    const qint64 maxHead = m_listener.limits().maxHeadBytes;
    if (!couldStartRequest(m_in)) {
        fail(400, QStringLiteral("Geçersiz istek satırı"));
        return false;
    }
    const auto end = headEnd(m_in, m_scanFrom);
    if (!end) {
        if (m_in.size() > maxHead) {
            fail(431, kHeadTooLarge);
            return false;
        }
        // One byte more than the limit may be buffered, so that an oversized head shows itself:
        // with a limit of 8000 and 7900 bytes held, 101 more are asked for, and 8001 bytes without
        // an end give 431.
        return fill(maxHead + 1 - m_in.size()) > 0;
    }
    if (end->first > maxHead) {
        fail(431, kHeadTooLarge);
        return false;
    }
    try {
        m_head = HttpHead::parse(QByteArrayView(m_in.constData(), end->first));
    } catch (const HttpError& refusal) {
        fail(refusal.status(), refusal.text());
        return false;
    }
    // What follows the head stays in m_in: the start of its body or, when requests are sent back
    // to back, the next head.
    m_in.remove(0, end->second);
    m_scanFrom = 0;
    // The remembered session belongs to the previous request and must be forgotten before admit()
    // asks for it.
    m_sessionChecked = false;
    if (!admit()) {
        return false;
    }
    startBody();
    return true;
}

bool HttpConnection::admit()
{
    // Once a login is taken on it stays with the connection, so later requests pass without
    // another look at the share.
    if (m_login) {
        return true;
    }
    if (const std::optional<qint64> account = sessionAccount()) {
        // Room is asked for before m_login is set, since from then on this connection itself
        // counts toward the share.
        if (!m_listener.hasRoomFor(*this, *account)) {
            m_listener.turnAway(this);
            return false;
        }
        m_login = account;
        return true;
    }
    if (m_reserve) {
        m_listener.turnAway(this);
        return false;
    }
    return true;
}

void HttpConnection::startBody()
{
    m_closeAfterReply = !m_head.keepAlive;
    // write() then announces the length of the body but sends none of it.
    m_headOnly = m_head.method == "HEAD";
    m_body.clear();
    m_windowStartMs = now();
    m_windowBytes = 0;
    const HttpLimits& limits = m_listener.limits();
    // If body bytes are already buffered, the client did not wait and needs no interim answer.
    const bool askedToContinue = m_head.expectContinue && m_in.isEmpty();
    if (m_head.chunked) {
        m_windowNeed = limits.bodyFloorBytes;
        enter(Phase::chunkSize);
        if (askedToContinue) m_socket->write(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
        return;
    }
    // A request that is not chunked and declares no length has no body.
    const qint64 length = m_head.contentLength.value_or(0);
    if (length == 0) {
        dispatch();
        return;
    }
    m_remaining = length;
    // A body shorter than the floor only has to arrive whole: with a floor of 1000 and a length of
    // 300, 300 bytes are enough for the first window.
    m_windowNeed = std::min(limits.bodyFloorBytes, length);
    // The session is checked before the size, so a large body without one gets 401 even where it
    // is also over maxBodyBytes.
    if (length > limits.maxOpenBodyBytes && !presentsSession()) {
        fail(401, kNoSession);
        return;
    }
    if (length > limits.maxBodyBytes) {
        // A client waiting for "100 Continue" can be answered at once. Otherwise, with a limit of
        // 10 MB, a body of 30 MB is drained before its 400, while one of 50 MB gets the 400
        // straight away.
        if (m_head.expectContinue || length > kDrainFactor * limits.maxBodyBytes) {
            fail(400, kBodyTooLarge);
        } else {
            enter(Phase::draining);
        }
        return;
    }
    // reserve() has already answered when it returns false.
    if (!reserve(length)) {
        return;
    }
    // The whole declared length at once: pages are only taken as the bytes arrive.
    m_body.reserve(length);
    enter(Phase::body);
    // Sent only after the length has passed the checks and is booked; a refused request gets its
    // final answer in this place.
    if (askedToContinue) m_socket->write(QByteArrayLiteral("HTTP/1.1 100 Continue\r\n\r\n"));
}

// Buffered bytes go first, which keeps the order; once m_in is empty the rest is read from the
// socket straight into m_body. No more than m_remaining is taken, so the bytes of a following
// request stay where they are.
qint64 HttpConnection::takeBodyBytes()
{
    qint64 taken = 0;
    if (!m_in.isEmpty()) {
        taken = std::min<qint64>(m_remaining, m_in.size());
        m_body.append(m_in.constData(), taken);
        m_in.remove(0, taken);
    } else {
        taken = std::min({m_remaining, m_socket->bytesAvailable(), kReadPiece});
        if (taken > 0) {
            const qsizetype old = m_body.size();
            m_body.resize(old + taken);
            taken = std::max<qint64>(0, m_socket->read(m_body.data() + old, taken));
            m_body.resize(old + taken);
            m_lastReadMs = now();
        }
    }
    m_remaining -= taken;
    m_windowBytes += taken;
    return taken;
}

// After dispatch() the true only leads to one more round, which stops at the new phase. Taking
// nothing means waiting for readyRead.
bool HttpConnection::readBody()
{
    const qint64 taken = takeBodyBytes();
    if (m_remaining == 0) {
        dispatch();
        return true;
    }
    return taken > 0;
}

bool HttpConnection::readChunkSize()
{
    const qsizetype eol = m_in.indexOf('\n');
    if (eol < 0) {
        if (m_in.size() > kMostChunkLine) {
            fail(400, kBadChunk);
            return false;
        }
        return fill(kMostChunkLine + 1 - m_in.size()) > 0;
    }
    QByteArrayView line(m_in.constData(), eol);
    if (line.endsWith('\r')) line.chop(1);
    // `line` points into m_in, so it has to be read before the bytes are removed below.
    const std::optional<qint64> size = chunkSizeOf(line);
    if (!size) {
        fail(400, kBadChunk);
        return false;
    }
    m_in.remove(0, eol + 1);
    // Size lines count toward the pace of the window just as the data does.
    m_windowBytes += eol + 1;
    if (*size == 0) {
        // From here on m_remaining counts the trailer bytes already read instead of body bytes
        // still to come.
        m_remaining = 0;
        m_phase = Phase::trailers;
        return true;
    }
    // Chunked bytes count against the same limits as a declared length.
    if (m_body.size() + *size > m_listener.limits().maxBodyBytes) {
        fail(400, kBodyTooLarge);
        return false;
    }
    // Chunks are booked one at a time as their sizes become known: after chunks of 4096 and 1000
    // bytes m_reserved is 5096.
    if (!reserve(*size)) {
        return false;
    }
    m_remaining = *size;
    m_phase = Phase::chunkData;
    return true;
}

bool HttpConnection::readChunkData()
{
    const qint64 taken = takeBodyBytes();
    if (m_remaining == 0) {
        m_phase = Phase::chunkDataEnd;
        return true;
    }
    return taken > 0;
}

bool HttpConnection::readChunkDataEnd()
{
    // A lone '\r' has to wait for its second byte, while a bare '\n' is complete by itself. At
    // most the missing bytes are read.
    if (m_in.size() < 2 && !m_in.startsWith('\n')) {
        return fill(2 - m_in.size()) > 0;
    }
    if (m_in.startsWith('\n')) {
        m_in.remove(0, 1);
    } else if (m_in.startsWith("\r\n")) {
        m_in.remove(0, 2);
    } else {
        fail(400, kBadChunk);
        return false;
    }
    m_phase = Phase::chunkSize;
    return true;
}

bool HttpConnection::readTrailers()
{
    const qint64 maxHead = m_listener.limits().maxHeadBytes;
    const qsizetype eol = m_in.indexOf('\n');
    if (eol < 0) {
        // Lines already passed and the unfinished one count together: with a limit of 8000, 7000
        // bytes of finished lines and 1001 of an open one give 431.
        if (m_remaining + m_in.size() > maxHead) {
            fail(431, kHeadTooLarge);
            return false;
        }
        return fill(maxHead + 1 - m_in.size()) > 0;
    }
    // Trailer fields are read past, not used; `m_remaining` counts their bytes.
    const bool last = eol == 0 || (eol == 1 && m_in.at(0) == '\r');
    m_remaining += eol + 1;
    m_in.remove(0, eol + 1);
    if (m_remaining > maxHead) {
        fail(431, kHeadTooLarge);
        return false;
    }
    if (last) {
        m_remaining = 0;
        dispatch();
    }
    return true;
}

// Bytes already buffered are dropped first, then those in the socket. They count toward the window
// like a kept body, so a client too slow in sending still runs into 408.
bool HttpConnection::drain()
{
    qint64 dropped = std::min<qint64>(m_remaining, m_in.size());
    m_in.remove(0, dropped);
    if (m_remaining > dropped) {
        dropped += std::max<qint64>(
            0, m_socket->skip(std::min(m_remaining - dropped, m_socket->bytesAvailable())));
    }
    m_remaining -= dropped;
    m_windowBytes += dropped;
    if (m_remaining == 0) {
        fail(400, kBodyTooLarge);
        return false;
    }
    return dropped > 0;
}

bool HttpConnection::reserve(qint64 bytes)
{
    // The sum covers earlier chunks too: with an open limit of 1000, a chunk of 600 passes without
    // a session, and a following one of 500 makes 1100 and needs one.
    if (m_reserved + bytes > m_listener.limits().maxOpenBodyBytes && !presentsSession()) {
        fail(401, kNoSession);
        return false;
    }
    if (!m_listener.reserve(bytes)) {
        fail(503, HttpListener::kBusy);
        return false;
    }
    // Added only after the listener has agreed, so that releaseReserved() gives back exactly what
    // was taken.
    m_reserved += bytes;
    return true;
}

std::optional<qint64> HttpConnection::sessionAccount()
{
    // The flag is kept apart from the value so that the answer "no account" is remembered as well.
    if (!m_sessionChecked) {
        m_sessionAccount = m_listener.sessionAccount(m_head);
        m_sessionChecked = true;
    }
    return m_sessionAccount;
}

// Several paths may call this for the same request; setting the count to zero makes each later
// call do nothing.
void HttpConnection::releaseReserved()
{
    if (m_reserved > 0) {
        m_listener.release(m_reserved);
        m_reserved = 0;
    }
}

void HttpConnection::dispatch()
{
    // Phase and number must be set before the request is handed over, because a handler may answer
    // within the call and reply() checks both. The booking stays until write(), as the request
    // still holds the body.
    enter(Phase::handling);
    ++m_serial;
    ServerRequest request = ServerRequest::fromHead(m_head, std::move(m_body), m_peerAddress);
    m_body = QByteArray();
    m_listener.dispatch(std::move(request), HttpResponder(this, m_serial));
}

void HttpConnection::reply(quint64 serial, const ServerReply& reply)
{
    // Drops a second answer, which no longer finds the handling phase, and a late one whose number
    // has passed.
    if (m_ended || serial != m_serial || m_phase != Phase::handling) {
        return;
    }
    write(reply, m_closeAfterReply);
}

void HttpConnection::fail(int status, const QString& text)
{
    // Once an answer is on its way, a second one would end up in the middle of its bytes.
    if (m_ended || m_phase == Phase::closing || m_phase == Phase::writing) {
        return;
    }
    m_in.clear();
    m_body.clear();
    // The flag may be left over from the previous request on this connection.
    m_headOnly = false;
    write(ServerReply::error(status, text), true);
}

void HttpConnection::refuse(const ServerReply& reply)
{
    m_headOnly = false;
    // No phase is checked here, unlike in fail(), so it must not be called while another reply is
    // being written.
    write(reply, true);
}

void HttpConnection::write(const ServerReply& reply, bool close)
{
    // The body is answered: its bytes are no longer held for the request.
    releaseReserved();
    m_closeAfterReply = close;
    // A copy, because a file that cannot be opened swaps the answer for a 404.
    ServerReply answer = reply;
    qint64 length = answer.body.size();
    if (answer.isFile()) {
        m_file = std::make_unique<QFile>(answer.filePath);
        if (!m_file->open(QIODevice::ReadOnly)) {
            m_file.reset();
            answer = ServerReply::error(404, QStringLiteral("Dosya sunucuda bulunamadı"));
            length = answer.body.size();
        } else {
            // The size at opening is what gets announced, and feedFile() keeps to it even if the
            // file grows meanwhile.
            length = m_file->size();
            m_fileLeft = length;
        }
    }
    // A large body goes to the socket as it is, shared rather than copied behind the head.
    const bool bodyApart = !m_file && !m_headOnly && length >= kBodyApartBytes;
    QByteArray out;
    out.reserve(160 + (m_file || m_headOnly || bodyApart ? 0 : length));
    out += "HTTP/1.1 ";
    out += QByteArray::number(answer.status);
    out += ' ';
    out += reasonOf(answer.status);
    out += "\r\nContent-Type: ";
    out += answer.contentType;
    out += "\r\nContent-Length: ";
    out += QByteArray::number(length);
    out += "\r\n";
    int retryAfter = answer.retryAfterSeconds;
    if (retryAfter <= 0 && answer.status == 503) retryAfter = kRetryAfterBusySeconds;
    if (retryAfter > 0) {
        out += "Retry-After: " + QByteArray::number(retryAfter) + "\r\n";
    }
    // HTTP/1.1 keeps a connection open unless told otherwise, while a 1.0 client has to be told
    // that it stays open.
    if (close) {
        out += "Connection: close\r\n";
    } else if (m_head.minorVersion == 0) {
        out += "Connection: keep-alive\r\n";
    }
    out += "\r\n";
    if (m_headOnly) {
        // The file was opened only for its size.
        m_file.reset();
    } else if (!m_file && !bodyApart) {
        out += answer.body;
    }
    enter(Phase::writing);
    // The stall time runs from this reply, not from the last write of an earlier one.
    m_lastWriteMs = m_phaseSinceMs;
    m_socket->write(out);
    if (bodyApart) {
        m_socket->write(answer.body);
    }
    feedFile();
    // With nothing left in the socket's queue, no bytesWritten may come to finish the reply. The
    // check is queued, so a next request does not start inside this call, and repeated, as the
    // state may have changed by then.
    if (m_socket->bytesToWrite() == 0 && !m_file) {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_phase == Phase::writing && !m_file && m_socket->bytesToWrite() == 0) {
                    replyWritten();
                }
            },
            Qt::QueuedConnection);
    }
}

void HttpConnection::feedFile()
{
    // Called again on each bytesWritten, so the queue is topped up as it empties. A file of 150
    // KiB goes out as 64, 64 and 22 KiB. An empty file gives an empty piece with nothing left to
    // send and is simply closed.
    while (m_file && m_socket->bytesToWrite() < kFileAhead) {
        const QByteArray piece = m_file->read(std::min(kFilePiece, m_fileLeft));
        if (piece.isEmpty()) {
            // A file that shrank while it was sent cannot keep the announced length: the reply
            // ends as it ends.
            if (m_fileLeft > 0) {
                abort();
                return;
            }
            m_file.reset();
            break;
        }
        m_fileLeft -= piece.size();
        m_socket->write(piece);
        if (m_fileLeft == 0) {
            m_file.reset();
        }
    }
}

void HttpConnection::onBytesWritten()
{
    m_lastWriteMs = now();
    if (m_phase != Phase::writing) {
        return;
    }
    feedFile();
    // feedFile() may have aborted the connection, so m_ended is looked at again.
    if (!m_ended && !m_file && m_socket->bytesToWrite() == 0) {
        replyWritten();
    }
}

void HttpConnection::replyWritten()
{
    if (m_closeAfterReply) {
        closeGracefully();
        return;
    }
    enter(Phase::head);
    m_scanFrom = 0;
    // Requests sent back to back may already lie in m_in and bring no new readyRead, so reading
    // has to be started here.
    process();
}

void HttpConnection::closeGracefully()
{
    enter(Phase::closing);
    m_in.clear();
    m_body.clear();
    releaseReserved();
    // Unread bytes at the moment of closing could make TCP reset the connection and cost the
    // client the answer, so they are thrown away now and while closing lasts.
    m_socket->skip(m_socket->bytesAvailable());
    m_lastReadMs = now();
    if (!m_closeTimer) {
        m_closeTimer = new QTimer(this);
        m_closeTimer->setInterval(int(kQuietMs));
        connect(m_closeTimer, &QTimer::timeout, this, [this] {
            const qint64 at = now();
            // The hard limit for a client that does not take the answer: with a writeStallMs of
            // 10000 the connection is dropped 12000 ms after closing began.
            if (at - m_phaseSinceMs >= kLingerMs + m_listener.limits().writeStallMs) {
                abort();
            } else if (m_socket->bytesToWrite() == 0 &&
                       (at - m_lastReadMs >= kQuietMs || at - m_phaseSinceMs >= kLingerMs)) {
                // Reached only with the answer fully handed on. A client that keeps sending every
                // 50 ms is never quiet for 150 ms, so it is closed at the first tick from 2000 ms
                // on.
                m_socket->disconnectFromHost();
                // A socket that was already disconnected sends no further signal, so the end is
                // carried out here; m_ended makes a repeated call harmless.
                if (m_socket->state() == QAbstractSocket::UnconnectedState) {
                    onDisconnected();
                }
            }
        });
    }
    m_closeTimer->start();
}

void HttpConnection::checkTimes(qint64 nowMs)
{
    const HttpLimits& limits = m_listener.limits();
    switch (m_phase) {
    case Phase::head:
        // Measured from the opening and not from the phase, so sending a few bytes now and then
        // gains no time.
        if (onTrial() && nowMs - m_openedMs >= limits.trialHeadMs) {
            m_listener.turnAway(this);
        } else if (!m_heard && nowMs - m_openedMs >= limits.silentTimeoutMs) {
            closeGracefully();
        } else if (nowMs - m_phaseSinceMs >= limits.headTimeoutMs) {
            // The phase clock does not restart when bytes arrive: a head has to be complete within
            // this time, however it trickles in.
            if (m_in.isEmpty()) {
                // Idle between requests: closed without a word, as keep-alive ends.
                closeGracefully();
            } else {
                fail(408, kTooSlow);
            }
        }
        return;
    case Phase::body:
    case Phase::chunkSize:
    case Phase::chunkData:
    case Phase::chunkDataEnd:
    case Phase::trailers:
    case Phase::draining:
        if (nowMs - m_windowStartMs >= limits.bodyWindowMs) {
            // With a floor of 4000 bytes, a window that brought 3000 ends in 408 and one that
            // brought 5000 is followed by a new one.
            if (m_windowBytes < m_windowNeed) {
                fail(408, kTooSlow);
                return;
            }
            m_windowStartMs = nowMs;
            m_windowBytes = 0;
            if (m_phase == Phase::body || m_phase == Phase::draining) {
                // Near its end a body needs only what is left, say 500 bytes. Chunked bodies keep
                // the full floor, since their rest is unknown.
                m_windowNeed = std::min(limits.bodyFloorBytes, m_remaining);
            }
        }
        return;
    case Phase::writing:
        // Counted from the last progress, so a long download may take its time as long as bytes
        // keep leaving.
        if (nowMs - m_lastWriteMs >= limits.writeStallMs) {
            abort();
        }
        return;
    // Handling has no time limit here, and closing is watched by its own timer.
    case Phase::handling:
    case Phase::closing:
        return;
    }
}

void HttpConnection::abort()
{
    if (m_ended) {
        return;
    }
    m_socket->abort();
    // The socket may already have signalled the disconnect during its abort(), and then this does
    // nothing; if it was not connected, this is what ends the connection.
    onDisconnected();
}

void HttpConnection::letGo()
{
    closeGracefully();
}

void HttpConnection::onDisconnected()
{
    if (m_ended) {
        return;
    }
    // Set before anything else, so that calls coming back in from the steps below stop at their
    // own checks.
    m_ended = true;
    if (m_closeTimer) {
        m_closeTimer->stop();
    }
    m_file.reset();
    releaseReserved();
    m_listener.ended(this);
    // Deferred, because this can run deep inside a step or a socket signal of the same object.
    deleteLater();
}

HttpResponder::HttpResponder(HttpConnection* connection, quint64 serial)
    : m_connection(connection), m_serial(serial)
{}

void HttpResponder::send(const ServerReply& reply) const
{
    // The pointer becomes null when the connection is destroyed; between its end and that moment
    // reply() refuses by m_ended. This is a direct call that writes to the socket, so it belongs
    // on the connection's thread.
    if (m_connection) {
        m_connection->reply(m_serial, reply);
    }
}

bool HttpResponder::waiting() const
{
    return m_connection && m_connection->awaits(m_serial);
}
