/*
 * Turns the text of a request head into an HttpHead, or throws an HttpError with status 400 at the
 * first thing it does not accept. parse() cuts the text into lines, gives the first to
 * readRequestLine() and the others to readField(), and runs readFraming() last, since that needs
 * the version and the whole set of fields. The line helpers work on views into the caller's text,
 * but what the head keeps is copied, so the text may go away afterwards. field() and path() answer
 * from the filled head.
 */
#include "server/http_head.h"

#include <QString>

#include "server/http_error.h"

namespace {

bool isTokenChar(char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
        return true;
    }
    switch (c) {
    case '!':
    case '#':
    case '$':
    case '%':
    case '&':
    case '\'':
    case '*':
    case '+':
    case '-':
    case '.':
    case '^':
    case '_':
    case '`':
    case '|':
    case '~':
        return true;
    default:
        return false;
    }
}

bool isToken(QByteArrayView text)
{
    // This also refuses an empty name or method, which the loop alone would let through.
    if (text.isEmpty()) {
        return false;
    }
    for (const char c : text) {
        if (!isTokenChar(c)) return false;
    }
    return true;
}

// Visible characters only: a target holds no blank and no control character.
bool isTargetText(QByteArrayView text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

// A field value may hold blanks, tabs and bytes above 0x7f, no other control character.
bool isFieldText(QByteArrayView text)
{
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 && c != '\t') || u == 0x7f) return false;
    }
    return true;
}

// Takes off blanks and tabs only. QByteArrayView::trimmed() would also remove control characters
// such as a vertical tab, which isFieldText() has to see and refuse.
QByteArrayView trimmedBlanks(QByteArrayView text)
{
    while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t'))
        text = text.sliced(1);
    while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t'))
        text.chop(1);
    return text;
}

HttpError malformed(const char* what)
{
    return HttpError::badRequest(QString::fromUtf8(what));
}

// The comma-separated members of a field value, trimmed, empty ones left out.
QList<QByteArrayView> listMembers(QByteArrayView value)
{
    QList<QByteArrayView> members;
    qsizetype start = 0;
    // Runs one step past the end, so that the last member is closed without a comma: "a, ,b" gives
    // "a" and "b". The members are views and live only as long as `value`.
    for (qsizetype i = 0; i <= value.size(); ++i) {
        if (i == value.size() || value.at(i) == ',') {
            const QByteArrayView member = trimmedBlanks(value.sliced(start, i - start));
            if (!member.isEmpty()) members.append(member);
            start = i + 1;
        }
    }
    return members;
}

qint64 lengthValue(QByteArrayView text)
{
    // At most 18 digits, so that the value fits without overflow.
    if (text.isEmpty() || text.size() > 18) {
        throw malformed("Geçersiz Content-Length");
    }
    qint64 value = 0;
    for (const char c : text) {
        // Digits only, so "+5" and "-1" are refused too.
        if (c < '0' || c > '9') throw malformed("Geçersiz Content-Length");
        value = value * 10 + (c - '0');
    }
    return value;
}

void readRequestLine(QByteArrayView line, HttpHead& head)
{
    const qsizetype first = line.indexOf(' ');
    const qsizetype last = line.lastIndexOf(' ');
    // Needs a method, a target that is not empty and a version. With a single blank, or two side
    // by side and no other, `last` is at most `first` + 1.
    if (first <= 0 || last <= first + 1 || last == line.size() - 1) {
        throw malformed("Geçersiz istek satırı");
    }
    const QByteArrayView method = line.first(first);
    const QByteArrayView target = line.sliced(first + 1, last - first - 1);
    const QByteArrayView version = line.sliced(last + 1);
    // The target is everything between the first and the last blank: "GET /a b HTTP/1.1" gives "/a
    // b", which is refused here for its blank.
    if (!isToken(method) || !isTargetText(target)) {
        throw malformed("Geçersiz istek satırı");
    }
    const bool originForm = target.startsWith('/');
    const bool absoluteForm = target.startsWith("http://") || target.startsWith("https://");
    // The asterisk is taken for OPTIONS alone, and a bare "host:443", as CONNECT uses it, fits
    // none of the three forms.
    const bool asterisk = target == QByteArrayView("*") && method == QByteArrayView("OPTIONS");
    if (!originForm && !absoluteForm && !asterisk) {
        throw malformed("Geçersiz istek hedefi");
    }
    if (version == QByteArrayView("HTTP/1.1")) {
        head.minorVersion = 1;
    } else if (version == QByteArrayView("HTTP/1.0")) {
        head.minorVersion = 0;
    } else {
        throw malformed("Desteklenmeyen HTTP sürümü");
    }
    head.method = method.toByteArray();
    head.target = target.toByteArray();
}

void readField(QByteArrayView line, HttpHead& head)
{
    // A line folded onto the one before is obsolete and refused, as is a blank before the colon.
    if (line.front() == ' ' || line.front() == '\t') {
        throw malformed("Geçersiz başlık satırı");
    }
    // Only the first colon divides the line, so "Host: a:80" keeps the value "a:80". An empty
    // value is allowed.
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon))) {
        throw malformed("Geçersiz başlık satırı");
    }
    const QByteArrayView value = trimmedBlanks(line.sliced(colon + 1));
    if (!isFieldText(value)) {
        throw malformed("Geçersiz başlık satırı");
    }
    head.fields.append({line.first(colon).toByteArray(), value.toByteArray()});
}

bool nameIs(const QByteArray& name, QByteArrayView expected)
{
    return name.size() == expected.size() && name.compare(expected, Qt::CaseInsensitive) == 0;
}

// What the fields say of the body and of the connection.
void readFraming(HttpHead& head)
{
    std::optional<qint64> length;
    QList<QByteArray> codings;
    bool close = false;
    bool keepAlive = false;
    for (const auto& [name, value] : head.fields) {
        if (nameIs(name, "content-length")) {
            for (const QByteArrayView member : listMembers(value)) {
                // The same length given again is accepted, in one field ("5, 5") or in several;
                // "5, 6" is refused.
                const qint64 declared = lengthValue(member);
                // Two different lengths would let two readers see two different bodies.
                if (length && *length != declared) {
                    throw malformed("Çelişen Content-Length başlıkları");
                }
                length = declared;
            }
            if (!length) throw malformed("Geçersiz Content-Length");
        } else if (nameIs(name, "transfer-encoding")) {
            for (const QByteArrayView member : listMembers(value)) {
                codings.append(member.toByteArray().toLower());
            }
        } else if (nameIs(name, "connection")) {
            for (const QByteArrayView member : listMembers(value)) {
                const QByteArray option = member.toByteArray().toLower();
                close = close || option == "close";
                keepAlive = keepAlive || option == "keep-alive";
            }
        } else if (nameIs(name, "expect")) {
            head.expectContinue = value.compare("100-continue", Qt::CaseInsensitive) == 0;
        }
    }
    if (!codings.isEmpty()) {
        // Exactly one coding, "chunked", is understood, and only from HTTP/1.1 on; "gzip, chunked"
        // is refused, as nothing here could unpack it.
        if (head.minorVersion == 0 || codings != QList<QByteArray>{QByteArrayLiteral("chunked")}) {
            throw malformed("Desteklenmeyen aktarım kodlaması");
        }
        if (length) {
            // With both given, two readers could disagree on where the body ends and the next
            // request begins.
            throw malformed("İstek gövdesi hem uzunlukla hem parçalarla bildirilmiş");
        }
        head.chunked = true;
    }
    head.contentLength = length;
    // "close" wins over "keep-alive". Without either, a 1.1 connection stays open and a 1.0
    // connection closes.
    head.keepAlive = !close && (head.minorVersion == 1 || keepAlive);
    // Interim answers came with HTTP/1.1, so the wish of a 1.0 client is ignored.
    head.expectContinue = head.expectContinue && head.minorVersion == 1;
}

}  // namespace

// The first field of that name counts, in any letter case. A missing field and one with an empty
// value give the same empty result.
QByteArray HttpHead::field(QByteArrayView name) const
{
    for (const auto& [fieldName, value] : fields) {
        if (fieldName.size() == name.size() && fieldName.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return {};
}

QByteArray HttpHead::path() const
{
    QByteArrayView rest = target;
    if (!rest.startsWith('/')) {
        // Absolute form: the path begins after the authority.
        const qsizetype scheme = rest.indexOf("//");
        const qsizetype slash = scheme < 0 ? -1 : rest.indexOf('/', scheme + 2);
        rest = slash < 0 ? QByteArrayView("/") : rest.sliced(slash);
    }
    for (qsizetype i = 0; i < rest.size(); ++i) {
        if (rest.at(i) == '?' || rest.at(i) == '#') {
            rest = rest.first(i);
            break;
        }
    }
    return rest.isEmpty() ? QByteArrayLiteral("/") : rest.toByteArray();
}

HttpHead HttpHead::parse(QByteArrayView text)
{
    HttpHead head;
    bool first = true;
    qsizetype start = 0;
    while (start < text.size()) {
        // The last line may come without its '\n', as the text that HttpConnection passes on does.
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) end = text.size();
        QByteArrayView line = text.sliced(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        start = end + 1;
        // Only the '\r' right before a line end has been taken off. One left inside the line could
        // pass for a line end with another reader, so it is refused, as is a NUL byte.
        if (line.contains('\r') || line.contains('\0')) {
            throw malformed(first ? "Geçersiz istek satırı" : "Geçersiz başlık satırı");
        }
        if (first) {
            readRequestLine(line, head);
            first = false;
        } else if (line.isEmpty()) {
            throw malformed("Geçersiz başlık satırı");
        } else {
            readField(line, head);
        }
    }
    // The text was empty, so no request line was ever read.
    if (first) {
        throw malformed("Geçersiz istek satırı");
    }
    readFraming(head);
    return head;
}
