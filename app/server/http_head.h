#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <utility>

// The head of one HTTP/1.x request: its request line and header fields, and what they say of
// the body that follows and of the connection. Read strictly, as a server that other programs
// reach from outside must: whatever could be framed two ways is refused.
class HttpHead {
public:
    QByteArray method;
    // The request target as sent; its path part is `path()`.
    QByteArray target;
    // 0 for HTTP/1.0, 1 for HTTP/1.1.
    int minorVersion = 1;
    QList<std::pair<QByteArray, QByteArray>> fields;
    // The declared body length; none for a body in chunks or no body.
    std::optional<qint64> contentLength;
    bool chunked = false;
    // The connection stays open for the next request after the reply.
    bool keepAlive = true;
    // The client waits for "100 Continue" before it sends the body.
    bool expectContinue = false;

    // The value of the first field with this name, compared without case; empty when none.
    QByteArray field(QByteArrayView name) const;
    // The target's path, without its query and fragment; "/" for "*" or an empty path.
    QByteArray path() const;

    // Parses a head up to, not including, the empty line that ends it; lines may end in CRLF
    // or a bare LF. Throws HttpError 400 for a request line or field that is not well formed,
    // a Content-Length that is not a number or differs between fields, a transfer coding other
    // than chunked, or a body framed both by length and by chunks.
    static HttpHead parse(QByteArrayView head);
};
