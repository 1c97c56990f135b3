#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/map_reader.h"

class QHttpServerRequest;

// What the router and the routes see of a request: the method in capitals, the path as
// percent-decoded segments ("/" has none, "/tasks/" is "tasks" and ""), the body and the
// bearer token. A plain value, so that routes can be driven without a socket.
class ServerRequest {
public:
    ServerRequest(QString method, QStringList segments, QByteArray body = {},
                  std::optional<QString> bearerToken = std::nullopt);
    static ServerRequest fromHttp(const QHttpServerRequest& request);
    // "/a/b%20c" → {"a", "b c"}; the query string is not part of `path`.
    static QStringList splitPath(const QString& encodedPath);

    const QString& method() const { return m_method; }
    const QStringList& segments() const { return m_segments; }
    qsizetype size() const { return m_segments.size(); }
    // The segment at `index`, or an empty text past the end.
    QString segment(qsizetype index) const { return m_segments.value(index); }
    const QByteArray& body() const { return m_body; }
    const std::optional<QString>& bearerToken() const { return m_bearerToken; }

    // True for this method with exactly `count` segments.
    bool is(const char* method, qsizetype count) const;
    // The segment as a whole decimal number with an optional sign; otherwise 400 with `error`.
    qint64 intSegment(qsizetype index, const QString& error) const;
    // The body as a JSON object; a body that is not UTF-8, not JSON or not an object throws
    // FormatError, which answers 500.
    QJsonObject jsonObject() const;
    // The body as a record whose id is `id`: a new record's id in the body is ignored and an
    // id in the path replaces the body's.
    template <class R>
    R record(std::optional<qint64> id = std::nullopt) const
    {
        R result = readRecord<R>(jsonObject());
        result.id = id;
        return result;
    }

private:
    QString m_method;
    QStringList m_segments;
    QByteArray m_body;
    std::optional<QString> m_bearerToken;
};
