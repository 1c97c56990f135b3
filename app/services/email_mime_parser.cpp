#include "services/email_mime_parser.h"

#include <QRegularExpression>
#include <QStringDecoder>

namespace {

const QString kContentType = QStringLiteral("content-type");
const QString kDisposition = QStringLiteral("content-disposition");
const QString kTransferEncoding = QStringLiteral("content-transfer-encoding");

[[noreturn]] void unreadable(const char* why)
{
    throw MimeFormatError(QStringLiteral("E-posta iletisi okunamadı: ") + QString::fromUtf8(why));
}

bool isBlank(char byte)
{
    return byte == ' ' || byte == '\t';
}

// RFC 7230 token characters: what a header name may hold.
bool isTokenChar(char byte)
{
    const auto c = static_cast<unsigned char>(byte);
    if (c <= 32 || c >= 127) {
        return false;
    }
    return !QByteArrayView("()<>@,;:\\\"/[]?={}").contains(byte);
}

std::optional<QString> strictUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

// Standard or URL-safe alphabet, whole groups of four with "=" completing the last one.
std::optional<QByteArray> base64Decode(const QString& text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    QByteArray standard;
    standard.reserve(text.size());
    qsizetype padding = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c == u'=') {
            ++padding;
            standard.append('=');
            continue;
        }
        const bool alphabet = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                              (c >= u'0' && c <= u'9') || c == u'+' || c == u'/' || c == u'-' ||
                              c == u'_';
        if (!alphabet || padding > 0) {
            return std::nullopt;
        }
        standard.append(c == u'-' ? '+' : c == u'_' ? '/' : char(c));
    }
    if (padding > 2) {
        return std::nullopt;
    }
    auto result = QByteArray::fromBase64Encoding(standard, QByteArray::AbortOnBase64DecodingErrors);
    if (!result) {
        return std::nullopt;
    }
    return std::move(result.decoded);
}

int hexValue(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    return -1;
}

std::optional<QByteArray> decodeQWord(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch == u'_') {
            bytes.append(' ');
        } else if (ch == u'=' && i + 2 < text.size()) {
            const int high = hexValue(text.at(i + 1));
            const int low = hexValue(text.at(i + 2));
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            bytes.append(char(high * 16 + low));
            i += 2;
        } else {
            bytes.append(char(ch.unicode() & 0xFF));
        }
    }
    return bytes;
}

bool charsetIn(const QString& charset, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (charset == QLatin1String(name)) {
            return true;
        }
    }
    return false;
}

// One part of a multipart body: its headers and where its content lies in the body.
struct BodyPart {
    EmailMimeParser::Headers headers;
    QByteArrayView content;
};

// Reads the header block of a part starting at `pos`; returns the position of its content.
qsizetype readPartHeaders(QByteArrayView body, qsizetype pos, EmailMimeParser::Headers& headers)
{
    const qsizetype size = body.size();
    for (;;) {
        if (pos + 1 < size && body[pos] == '\r' && body[pos + 1] == '\n') {
            return pos + 2;
        }
        const qsizetype nameStart = pos;
        while (pos < size && body[pos] != ':') {
            if (!isTokenChar(body[pos])) {
                unreadable("bölüm başlığı bozuk");
            }
            ++pos;
        }
        if (pos >= size || pos == nameStart) {
            unreadable("bölüm başlığı bozuk");
        }
        const QString name = QString::fromLatin1(body.sliced(nameStart, pos - nameStart)).toLower();
        ++pos;
        QByteArray value;
        // A value runs to CR LF; a continuation line goes on directly, its indent dropped.
        for (;;) {
            while (pos < size && isBlank(body[pos])) {
                ++pos;
            }
            const qsizetype valueStart = pos;
            while (pos < size && body[pos] != '\r') {
                ++pos;
            }
            if (pos + 1 >= size || body[pos + 1] != '\n') {
                unreadable("bölüm başlığı bozuk");
            }
            value += body.sliced(valueStart, pos - valueStart);
            pos += 2;
            if (pos < size && isBlank(body[pos])) {
                continue;
            }
            break;
        }
        const std::optional<QString> text = strictUtf8(value);
        if (!text) {
            unreadable("bölüm başlığı UTF-8 değil");
        }
        headers.insert(name, *text);
    }
}

// The parts of a multipart body as RFC 2046 lays them out: the preamble before the first
// delimiter and the epilogue after the closing one are passed over, and a part's content
// excludes the CR LF in front of the next delimiter. Views into `body`, no copies.
QList<BodyPart> splitMultipart(QByteArrayView body, const QByteArray& boundary)
{
    const QByteArray delimiter = "--" + boundary;
    const QByteArray inner = "\r\n" + delimiter;
    const qsizetype size = body.size();
    qsizetype after = -1;
    if (body.startsWith(delimiter)) {
        after = delimiter.size();
    } else {
        const qsizetype found = body.indexOf(inner);
        if (found < 0) {
            unreadable("sınırlayıcı bulunamadı");
        }
        after = found + inner.size();
    }
    QList<BodyPart> parts;
    for (;;) {
        if (body.sliced(after).startsWith("--")) {
            // The closing delimiter: blanks, then CR LF or the end of the body.
            qsizetype pos = after + 2;
            while (pos < size && isBlank(body[pos])) {
                ++pos;
            }
            if (pos == size || body.sliced(pos).startsWith("\r\n")) {
                return parts;
            }
            unreadable("kapanış sınırlayıcısı bozuk");
        }
        qsizetype pos = after;
        while (pos < size && isBlank(body[pos])) {
            ++pos;
        }
        if (!body.sliced(pos).startsWith("\r\n")) {
            unreadable("sınırlayıcı satırı bozuk");
        }
        BodyPart part;
        const qsizetype contentStart = readPartHeaders(body, pos + 2, part.headers);
        const qsizetype next = body.indexOf(inner, contentStart);
        if (next < 0) {
            unreadable("kapanış sınırlayıcısı yok");
        }
        part.content = body.sliced(contentStart, next - contentStart);
        parts.append(std::move(part));
        after = next + inner.size();
    }
}

void addLeaf(const EmailMimeParser::Headers& headers, QByteArrayView content,
             QList<ParsedEmailAttachment>& out)
{
    const std::optional<QString> name = EmailMimeParser::filenameOf(headers);
    if (!name || !EmailMimeParser::isImportableFilename(*name)) {
        return;
    }
    const auto encoding = headers.constFind(kTransferEncoding);
    std::optional<QByteArray> bytes = EmailMimeParser::decode(
        content, encoding == headers.constEnd() ? std::nullopt : std::optional(*encoding));
    if (bytes) {
        out.append({*name, std::move(*bytes)});
    }
}

}  // namespace

QList<ParsedEmailAttachment> EmailMimeParser::extractAttachments(const QByteArray& raw)
{
    qsizetype end = raw.indexOf("\r\n\r\n");
    if (end >= 0) {
        end += 4;
    } else {
        end = raw.indexOf("\n\n");
        if (end < 0) {
            return {};
        }
        end += 2;
    }
    const Headers headers = parseHeaders(QString::fromLatin1(raw.left(end)));
    QList<ParsedEmailAttachment> found;
    extractFromPart(headers, QByteArrayView(raw).sliced(end), 0, found);
    return found;
}

void EmailMimeParser::extractFromPart(const Headers& headers, QByteArrayView body, int depth,
                                      QList<ParsedEmailAttachment>& out)
{
    const std::optional<QString> boundary = boundaryOf(headers.value(kContentType));
    if (!boundary) {
        addLeaf(headers, body, out);
        return;
    }
    if (depth >= kMaxDepth) {
        unreadable("iç içe bölüm sayısı çok fazla");
    }
    // The message's own headers were read as Latin-1, a part's as UTF-8.
    const QByteArray delimiter = depth == 0 ? boundary->toLatin1() : boundary->toUtf8();
    for (const BodyPart& part : splitMultipart(body, delimiter)) {
        if (boundaryOf(part.headers.value(kContentType))) {
            extractFromPart(part.headers, part.content, depth + 1, out);
        } else {
            addLeaf(part.headers, part.content, out);
        }
    }
}

bool EmailMimeParser::isImportableFilename(const QString& name)
{
    const QString lower = name.toLower();
    for (const char* extension : {".pdf", ".jpg", ".jpeg", ".png"}) {
        if (lower.endsWith(QLatin1String(extension))) {
            return true;
        }
    }
    return false;
}

EmailMimeParser::Headers EmailMimeParser::parseHeaders(const QString& block)
{
    static const QRegularExpression fold(QStringLiteral("(\\r\\n|\\n)[ \\t]+"));
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\n"));
    QString unfolded = block;
    unfolded.replace(fold, QStringLiteral(" "));
    Headers headers;
    for (const QString& line : unfolded.split(lineBreak)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0) {
            continue;
        }
        headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
    }
    return headers;
}

std::optional<QString> EmailMimeParser::boundaryOf(const QString& contentType)
{
    static const QRegularExpression pattern(QStringLiteral("boundary=\"?([^\";]+)"));
    const QRegularExpressionMatch match = pattern.match(contentType);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    return match.captured(1);
}

std::optional<QString> EmailMimeParser::filenameOf(const Headers& headers)
{
    static const QRegularExpression pattern(
        QStringLiteral("(?:filename|name)\\*?=(?:\"([^\";]+)\"|([^\";]+))"));
    for (const QString& key : {kDisposition, kContentType}) {
        const auto value = headers.constFind(key);
        if (value == headers.constEnd()) {
            continue;
        }
        const QRegularExpressionMatch match = pattern.match(*value);
        if (!match.hasMatch()) {
            continue;
        }
        const QString name = match.hasCaptured(1) ? match.captured(1) : match.captured(2);
        return decodeHeaderWord(name.trimmed());
    }
    return std::nullopt;
}

QString EmailMimeParser::decodeHeaderWord(const QString& text)
{
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?([BbQq])\\?([^?]*)\\?="));
    const QRegularExpressionMatch match = word.match(text);
    if (!match.hasMatch()) {
        return text;
    }
    const bool base64 = match.captured(2).toUpper() == QStringLiteral("B");
    const std::optional<QByteArray> bytes =
        base64 ? base64Decode(match.captured(3)) : decodeQWord(match.captured(3));
    if (!bytes) {
        return text;
    }
    const QString charset = match.captured(1).toLower();
    if (charsetIn(charset, {"utf-8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                            "x-unicode20utf8"})) {
        return strictUtf8(*bytes).value_or(text);
    }
    if (charsetIn(charset, {"iso-8859-1", "iso_8859-1:1987", "iso-ir-100", "iso_8859-1", "latin1",
                            "l1", "ibm819", "cp819", "csisolatin1"})) {
        return QString::fromLatin1(*bytes);
    }
    if (charsetIn(charset,
                  {"us-ascii", "ansi_x3.4-1968", "iso-ir-6", "ansi_x3.4-1986", "iso_646.irv:1991",
                   "iso646-us", "us", "ibm367", "cp367", "csascii", "ascii"})) {
        for (const char byte : *bytes) {
            if (static_cast<unsigned char>(byte) > 127) {
                return text;
            }
        }
        return QString::fromLatin1(*bytes);
    }
    // Any other charset is read as UTF-8, a malformed sequence becoming U+FFFD.
    return QString::fromUtf8(*bytes);
}

std::optional<QByteArray> EmailMimeParser::decode(QByteArrayView bytes,
                                                  const std::optional<QString>& encoding)
{
    const QString kind = encoding.value_or(QStringLiteral("7bit")).toLower().trimmed();
    if (kind == QStringLiteral("base64")) {
        QString text = QString::fromLatin1(bytes);
        text.removeIf([](QChar ch) { return ch.isSpace(); });
        if (text.isEmpty()) {
            return QByteArray("");
        }
        return base64Decode(text);
    }
    if (kind == QStringLiteral("7bit") || kind == QStringLiteral("8bit") ||
        kind == QStringLiteral("binary")) {
        return bytes.toByteArray();
    }
    return std::nullopt;
}
