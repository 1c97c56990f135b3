/*
 * Turns reply bodies into JSON values of a required type. object() and array() parse a whole body
 * through parse(), while the other readers check a single value or key taken from it. Each
 * mismatch ends in malformed(), so a wrong type surfaces as a FormatError and not as Qt's silent
 * default such as 0 or an empty string.
 */
#include "data/remote_json.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>

#include "utils/app_error.h"

namespace RemoteJson {

namespace {

// Being [[noreturn]], it lets the readers below go straight on after a failed check.
[[noreturn]] void malformed(const QString& detail)
{
    throw FormatError(QStringLiteral("Sunucunun yanıtı okunamadı: ") + detail);
}

QJsonDocument parse(const QByteArray& body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        malformed(error.errorString());
    }
    return document;
}

}  // namespace

QJsonObject object(const QByteArray& body)
{
    const QJsonDocument document = parse(body);
    if (!document.isObject()) {
        malformed(QStringLiteral("nesne bekleniyordu"));
    }
    return document.object();
}

QJsonArray array(const QByteArray& body)
{
    const QJsonDocument document = parse(body);
    if (!document.isArray()) {
        malformed(QStringLiteral("liste bekleniyordu"));
    }
    return document.array();
}

// records() passes each list element through here, so one element that is no object fails the
// whole list.
QJsonObject objectValue(const QJsonValue& value)
{
    if (!value.isObject()) {
        malformed(QStringLiteral("nesne bekleniyordu"));
    }
    return value.toObject();
}

QJsonArray arrayValue(const QJsonValue& value)
{
    if (!value.isArray()) {
        malformed(QStringLiteral("liste bekleniyordu"));
    }
    return value.toArray();
}

qint64 integer(const QJsonValue& value)
{
    const double number = value.toDouble();
    if (!value.isDouble() || !std::isfinite(number) || std::trunc(number) != number) {
        malformed(QStringLiteral("tam sayı bekleniyordu"));
    }
    // Read from the value again, not from `number`: a double cannot hold 9007199254740993 exactly,
    // while toInteger() keeps it.
    return value.toInteger();
}

std::optional<qint64> optionalInteger(const QJsonValue& value)
{
    // A key absent from a QJsonObject reads as undefined. Only these two cases give none: 0 is a
    // value, and the text "5" still fails in integer().
    if (value.isNull() || value.isUndefined()) {
        return std::nullopt;
    }
    return integer(value);
}

QString text(const QJsonValue& value)
{
    if (!value.isString()) {
        malformed(QStringLiteral("metin bekleniyordu"));
    }
    return value.toString();
}

std::optional<QString> optionalText(const QJsonValue& value)
{
    // An empty string is a value here, not none.
    if (value.isNull() || value.isUndefined()) {
        return std::nullopt;
    }
    return text(value);
}

double number(const QJsonValue& value)
{
    if (!value.isDouble()) {
        malformed(QStringLiteral("sayı bekleniyordu"));
    }
    return value.toDouble();
}

qint64 integerKey(const QString& key)
{
    bool ok = false;
    // JSON keys are text, hence the conversion. With base 10 fixed, "010" is 10 and "0x10" fails,
    // as do an empty key and one beyond 64 bits.
    const qint64 result = key.toLongLong(&ok, 10);
    if (!ok) {
        malformed(QStringLiteral("tam sayı anahtar bekleniyordu: ") + key);
    }
    return result;
}

}  // namespace RemoteJson
