#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

#include "models/map_reader.h"

class HttpHead;
class QHostAddress;

// What the router and the routes see of a request: the method in capitals, the path as
// percent-decoded segments ("/" has none, "/tasks/" is "tasks" and ""), the body, the bearer
// token and where it came from. A plain value, so that routes can be driven without a socket.
class ServerRequest {
public:
    ServerRequest(QString method, QStringList segments, QByteArray body = {},
                  std::optional<QString> bearerToken = std::nullopt);
    // The method is "OTHER" for every method that no route serves.
    static ServerRequest fromHead(const HttpHead& head, QByteArray body, QString peerAddress);
    // The token of an "Authorization: Bearer <token>" field (capital B, one blank, the rest as
    // it is); none for a missing field or another scheme.
    static std::optional<QString> bearerOf(const HttpHead& head);
    // "192.168.1.20" for a client that an IPv4 listener sees in the mapped IPv6 form too.
    static QString addressText(const QHostAddress& peer);
    // "/a/b%20c" → {"a", "b c"}; the query string is not part of `path`.
    static QStringList splitPath(const QString& encodedPath);

    const QString& method() const { return m_method; }
    const QStringList& segments() const { return m_segments; }
    qsizetype size() const { return m_segments.size(); }
    // The segment at `index`, or an empty text past the end.
    QString segment(qsizetype index) const { return m_segments.value(index); }
    const QByteArray& body() const { return m_body; }
    const std::optional<QString>& bearerToken() const { return m_bearerToken; }
    // The address of the connection's other end, "127.0.0.1" for the tunnel; empty for a
    // request that came over no connection.
    const QString& peerAddress() const { return m_peerAddress; }
    // The address the tunnel's provider names as the client's ("CF-Connecting-IP"); only
    // worth anything when the connection is the tunnel's.
    const QString& forwardedFor() const { return m_forwardedFor; }

    // True for this method with exactly `count` segments.
    bool is(const char* method, qsizetype count) const;
    // The segment as a whole decimal number with an optional sign; otherwise 400 with `error`.
    qint64 intSegment(qsizetype index, const QString& error) const;
    // The body as a JSON object; a body that is not UTF-8, not JSON or not an object throws
    // FormatError, which answers 500, and a text longer than RequestTextLimits allows answers
    // 400.
    QJsonObject jsonObject() const;
    // The body as a record whose id is `id`: a new record's id in the body is ignored and an
    // id in the path replaces the body's. Its numbers are bounded as requireAmounts says.
    template <class R>
    R record(std::optional<qint64> id = std::nullopt) const
    {
        R result = readRecord<R>(jsonObject());
        result.id = id;
        requireAmounts(result);
        return result;
    }

    // Every real number a client sends is an amount or a quantity that the program keeps in
    // whole kuruş: finite, not negative and within Money's exact range. Otherwise 400
    // "Geçersiz tutar", before anything is written.
    static void requireAmount(double value);
    // The same for an amount whose screen asks for at least ₺0,01 (a cash entry, an advance, an
    // advance or expense request): the test of that screen's field (Validators::amountAllowed).
    static void requirePositiveAmount(double value);
    // requireAmount for each real field of the record.
    template <class R>
    static void requireAmounts(const R& record)
    {
        for (const auto& field : R::fields().fields()) {
            if (const auto* real = std::get_if<double R::*>(&field.member)) {
                requireAmount(record.**real);
            } else if (const auto* optional =
                           std::get_if<std::optional<double> R::*>(&field.member)) {
                if (const std::optional<double>& value = record.**optional) {
                    requireAmount(*value);
                }
            }
        }
    }

private:
    QString m_method;
    QStringList m_segments;
    QByteArray m_body;
    std::optional<QString> m_bearerToken;
    QString m_peerAddress;
    QString m_forwardedFor;
};
