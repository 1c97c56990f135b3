#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <utility>

// Compact JSON text whose object keys keep the order they are given in. QJsonDocument sorts
// keys; stored preference values that name a key order are written through here.
namespace OrderedJson {

using Field = std::pair<QString, QByteArray>;

// One value in compact JSON (strings escaped, nested objects in QJsonDocument's order).
QByteArray value(const QJsonValue& value);
// An object of already encoded fields, in the given order.
QByteArray object(const QList<Field>& fields);
// An array of already encoded items.
QByteArray array(const QList<QByteArray>& items);

}  // namespace OrderedJson
