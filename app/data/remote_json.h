#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <optional>

#include "models/map_reader.h"

// Strict reading of the office server's JSON replies: the body must be UTF-8 JSON of the
// expected shape, or the read fails with a format error; records are read by their own map
// rules.
namespace RemoteJson {

QJsonObject object(const QByteArray& body);
QJsonArray array(const QByteArray& body);
// The value must be a JSON number without a fraction.
qint64 integer(const QJsonValue& value);
// Null or missing reads as none; otherwise as integer().
std::optional<qint64> optionalInteger(const QJsonValue& value);
QString text(const QJsonValue& value);
std::optional<QString> optionalText(const QJsonValue& value);
double number(const QJsonValue& value);
// A decimal integer written as text, as in the keys of a count map.
qint64 integerKey(const QString& key);
QJsonObject objectValue(const QJsonValue& value);
QJsonArray arrayValue(const QJsonValue& value);

template <class R>
QList<R> records(const QJsonArray& items)
{
    QList<R> result;
    result.reserve(items.size());
    for (const QJsonValue& item : items) {
        result.append(readRecord<R>(objectValue(item)));
    }
    return result;
}

template <class R>
QList<R> records(const QByteArray& body)
{
    return records<R>(array(body));
}

}  // namespace RemoteJson
