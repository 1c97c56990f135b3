#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <utility>

// Compact JSON text whose object keys keep the order they are given in. QJsonDocument sorts
// keys; stored preference values that name a key order, and records sent in field order, are
// written through here.
namespace OrderedJson {

using Field = std::pair<QString, QByteArray>;

// One value in compact JSON (strings escaped, nested objects in QJsonDocument's order).
QByteArray value(const QJsonValue& value);
// A JSON string, escaped as QJsonDocument escapes it.
QByteArray string(QStringView text);
// A real number in its shortest exact form, with ".0" when it is whole so that it still reads
// as a real; null when it is not finite, as JSON has no such numbers.
QByteArray real(double number);
// A record map value: null for an absent or null value, integers whole, reals as real(),
// texts as string(); anything else through QJsonValue.
QByteArray fromVariant(const QVariant& value);
// An object of already encoded fields, in the given order.
QByteArray object(const QList<Field>& fields);
// An array of already encoded items.
QByteArray array(const QList<QByteArray>& items);

}  // namespace OrderedJson
