/*
 * Turns a raw HTTP head and body into the request that routes work with, and holds the checks they
 * share. `fromHead` normalizes the method, splits the path and picks out the token and addresses;
 * the body stays raw bytes until a route asks for it as JSON. The checks report bad input by
 * throwing, so a route can use the returned values without testing them again.
 */
#include "server/server_request.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringDecoder>
#include <QUrl>

#include <cmath>

#include "server/http_error.h"
#include "server/http_head.h"
#include "server/request_text_limits.h"
#include "utils/app_error.h"
#include "utils/money.h"
#include "utils/validators.h"

namespace {

// The comparison is exact, so "get" or "PATCH" becomes "OTHER", which no route asking for a served
// method matches.
QString methodName(const QByteArray& method)
{
    for (const char* served : {"GET", "POST", "PUT", "DELETE"}) {
        if (method == served) {
            return QString::fromLatin1(served);
        }
    }
    return QStringLiteral("OTHER");
}

// An address is short; anything longer is not one.
constexpr qsizetype kMostAddressChars = 64;

}  // namespace

ServerRequest::ServerRequest(QString method, QStringList segments, QByteArray body,
                             std::optional<QString> bearerToken)
    : m_method(std::move(method)),
      m_segments(std::move(segments)),
      m_body(std::move(body)),
      m_bearerToken(std::move(bearerToken))
{}

// The prefix must match in case and spacing. "Bearer abc" gives "abc"; "Bearer " with nothing
// after it gives an empty token, which is not the same as none.
std::optional<QString> ServerRequest::bearerOf(const HttpHead& head)
{
    static const QByteArray prefix("Bearer ");
    const QByteArray value = head.field("authorization");
    if (!value.startsWith(prefix)) {
        return std::nullopt;
    }
    return QString::fromUtf8(value.mid(prefix.size()));
}

// Both forms of one IPv4 address yield the same text, so a client is not taken for two.
QString ServerRequest::addressText(const QHostAddress& peer)
{
    // A client of an IPv4 listener may show in the mapped IPv6 form.
    bool isV4 = false;
    const quint32 v4 = peer.toIPv4Address(&isV4);
    return isV4 ? QHostAddress(v4).toString() : peer.toString();
}

ServerRequest ServerRequest::fromHead(const HttpHead& head, QByteArray body, QString peerAddress)
{
    ServerRequest request(methodName(head.method), splitPath(QString::fromUtf8(head.path())),
                          std::move(body), bearerOf(head));
    request.m_peerAddress = std::move(peerAddress);
    const QByteArray forwarded = head.field("cf-connecting-ip");
    // An overlong value is ignored whole rather than cut, as a cut one could pass for a different
    // address.
    if (forwarded.size() <= kMostAddressChars) {
        request.m_forwardedFor = QString::fromLatin1(forwarded);
    }
    return request;
}

QStringList ServerRequest::splitPath(const QString& encodedPath)
{
    QString path = encodedPath;
    if (path.startsWith(QLatin1Char('/'))) {
        path.remove(0, 1);
    }
    if (path.isEmpty()) {
        return {};
    }
    // Split first and decoded afterwards, so an encoded slash stays inside its segment: "a%2Fb/c"
    // gives "a/b" and "c". A trailing slash adds an empty segment, which changes the count that
    // `is` compares.
    QStringList segments = path.split(QLatin1Char('/'));
    for (QString& segment : segments) {
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    }
    return segments;
}

bool ServerRequest::is(const char* method, qsizetype count) const
{
    return m_segments.size() == count && m_method == QLatin1String(method);
}

qint64 ServerRequest::intSegment(qsizetype index, const QString& error) const
{
    const QString text = segment(index);
    qsizetype digitsFrom = 0;
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        digitsFrom = 1;
    }
    // Checked by hand because `toLongLong` also accepts surrounding spaces. "-12" passes and a
    // lone "+" does not; a number too large for 64 bits passes here but fails in the conversion,
    // and gets the same error.
    bool valid = text.size() > digitsFrom;
    for (qsizetype i = digitsFrom; valid && i < text.size(); ++i) {
        valid = text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9');
    }
    bool ok = false;
    const qint64 value = valid ? text.toLongLong(&ok) : 0;
    if (!ok) {
        throw HttpError::badRequest(error);
    }
    return value;
}

QJsonObject ServerRequest::jsonObject() const
{
    // Stateless makes a character cut off at the body's end an error instead of a piece held back
    // for more input.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(m_body);
    // Must come before parsing: the decoder puts replacement characters for bad bytes, and the
    // JSON parser would accept those as ordinary text.
    if (decoder.hasError()) {
        throw FormatError(QStringLiteral("İstek gövdesi geçerli UTF-8 değil"));
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        throw FormatError(QStringLiteral("JSON okunamadı: %1 (konum %2)")
                              .arg(error.errorString())
                              .arg(error.offset));
    }
    if (!document.isObject()) {
        throw FormatError(QStringLiteral("İstek gövdesi bir JSON nesnesi değil"));
    }
    const QJsonObject object = document.object();
    // Done here so that every body read through this method is held to the text limits.
    RequestTextLimits::check(object);
    return object;
}

namespace {

void requireAllowed(double value, Validators::AmountSign sign)
{
    // The order matters: NaN is not below zero, so `isfinite` has to catch it, and `Money::kurus`
    // is reached only with finite values of zero or more. Negative amounts are therefore refused
    // whichever sign rule is passed.
    if (!std::isfinite(value) || value < 0 ||
        !Validators::amountAllowed(Money::kurus(value), sign)) {
        throw HttpError::badRequest(QStringLiteral("Geçersiz tutar"));
    }
}

}  // namespace

void ServerRequest::requireAmount(double value)
{
    requireAllowed(value, Validators::AmountSign::NotNegative);
}

void ServerRequest::requirePositiveAmount(double value)
{
    requireAllowed(value, Validators::AmountSign::Positive);
}
