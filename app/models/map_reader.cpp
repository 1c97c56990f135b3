/*
 * Turns values from variant maps, JSON objects and record maps into one tagged MapValue, then
 * reads typed fields from it. Each source reduces its own form to a kind, and MapReader's getters
 * look only at that kind, so one set of rules serves every form. A getter answers Missing with a
 * fallback, an absent optional or an error, and a kind it can't use throws. Sources and reader
 * hold references, so the map must outlive both.
 */
#include "models/map_reader.h"

#include <QJsonValue>

#include <cmath>

namespace {

// JSON carries every number as a double: a whole one within the exact range is an integer.
MapValue numberValue(double number)
{
    MapValue value;
    constexpr double kExact = 9007199254740992.0;  // 2^53
    // 3.0 becomes Integer 3, while 3.5 stays Real. Above 2^53 a double no longer tells
    // neighbouring integers apart, so such a number stays Real and the integer getters refuse it.
    // The bound also keeps the cast to qint64 within range.
    if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) <= kExact) {
        value.kind = MapValue::Kind::Integer;
        value.integer = static_cast<qint64>(number);
    } else {
        value.kind = MapValue::Kind::Real;
        value.real = number;
    }
    return value;
}

}  // namespace

MapValue VariantMapSource::fromVariant(const QVariant& variant)
{
    MapValue value;
    if (!variant.isValid() || variant.isNull()) {
        return value;
    }
    switch (variant.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        value.kind = MapValue::Kind::Integer;
        value.integer = variant.toLongLong();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        value.kind = MapValue::Kind::Real;
        value.real = variant.toDouble();
        break;
    case QMetaType::QString:
        value.kind = MapValue::Kind::Text;
        value.text = variant.toString();
        break;
    default:
        // Present but unusable, a bool for example: every typed getter throws on Other, where
        // Missing would have given the fallback.
        value.kind = MapValue::Kind::Other;
    }
    return value;
}

MapValue VariantMapSource::find(const char* key) const
{
    const auto it = m_map.constFind(QLatin1StringView(key));
    return it == m_map.cend() ? MapValue{} : fromVariant(*it);
}

MapValue JsonObjectSource::find(const char* key) const
{
    const QJsonValue json = m_object.value(QLatin1StringView(key));
    MapValue value;
    switch (json.type()) {
    case QJsonValue::Double:
        return numberValue(json.toDouble());
    case QJsonValue::String:
        value.kind = MapValue::Kind::Text;
        value.text = json.toString();
        return value;
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return value;
    default:
        value.kind = MapValue::Kind::Other;
        return value;
    }
}

MapValue RecordMapSource::find(const char* key) const
{
    return VariantMapSource::fromVariant(m_map.value(QLatin1StringView(key)));
}

// Never returns, which is why the getters' switches can end in this call without returning a
// value.
void MapReader::wrongKind(const char* key, const char* expected)
{
    throw RecordTypeError(QStringLiteral("'%1' alanı %2 olmalı.")
                              .arg(QLatin1StringView(key), QString::fromUtf8(expected)));
}

// Only an absent or null value takes the fallback; a stored empty text is returned as it is.
QString MapReader::text(const char* key, const QString& fallback) const
{
    MapValue value = m_source.find(key);
    if (value.kind == MapValue::Kind::Missing) {
        return fallback;
    }
    if (value.kind != MapValue::Kind::Text) {
        wrongKind(key, "metin");
    }
    // A plain return would copy the text, because a member of a local is not moved implicitly.
    return std::move(value.text);
}

std::optional<QString> MapReader::optText(const char* key) const
{
    MapValue value = m_source.find(key);
    if (value.kind == MapValue::Kind::Missing) {
        return std::nullopt;
    }
    if (value.kind != MapValue::Kind::Text) {
        wrongKind(key, "metin");
    }
    return std::move(value.text);
}

std::optional<qint64> MapReader::optInt(const char* key) const
{
    const MapValue value = m_source.find(key);
    switch (value.kind) {
    case MapValue::Kind::Missing:
        return std::nullopt;
    case MapValue::Kind::Integer:
        return value.integer;
    // Real ends up here too, so 2.5 throws instead of being truncated. A double of 2.0 in a
    // variant also throws, since fromVariant keeps it Real, whereas the same number from JSON has
    // already become Integer 2.
    default:
        wrongKind(key, "tam sayı");
    }
}

qint64 MapReader::integer(const char* key, qint64 fallback) const
{
    // The fallback covers a missing value only; a wrong kind has already thrown in optInt.
    return optInt(key).value_or(fallback);
}

qint64 MapReader::requiredInt(const char* key) const
{
    const auto value = optInt(key);
    if (!value) {
        throw RecordTypeError(QStringLiteral("'%1' alanı eksik.").arg(QLatin1StringView(key)));
    }
    return *value;
}

std::optional<double> MapReader::optReal(const char* key) const
{
    const MapValue value = m_source.find(key);
    switch (value.kind) {
    case MapValue::Kind::Missing:
        return std::nullopt;
    case MapValue::Kind::Integer:
        // Integers must be accepted here because numberValue turns a whole JSON number such as 5.0
        // into an Integer.
        return static_cast<double>(value.integer);
    case MapValue::Kind::Real:
        if (!std::isfinite(value.real)) {
            wrongKind(key, "sonlu bir sayı");
        }
        return value.real;
    default:
        wrongKind(key, "sayı");
    }
}

double MapReader::real(const char* key, double fallback) const
{
    return optReal(key).value_or(fallback);
}

bool MapReader::truth(const char* key, bool fallback) const
{
    const MapValue value = m_source.find(key);
    switch (value.kind) {
    case MapValue::Kind::Missing:
        return fallback;
    case MapValue::Kind::Integer:
        // Any other finite number, such as 2 or 0.5, reads as false without an error.
        return value.integer == 1;
    case MapValue::Kind::Real:
        if (!std::isfinite(value.real)) {
            wrongKind(key, "0 ya da 1");
        }
        return value.real == 1.0;
    default:
        wrongKind(key, "0 ya da 1");
    }
}

QStringList MapReader::splitList(const QString& stored)
{
    QStringList result;
    for (const QStringView piece : QStringView(stored).split(QLatin1Char('\n'))) {
        // Trimming only tests for blankness. A kept piece retains its spaces: "a", " " and " b" on
        // three lines give "a" and " b".
        if (!piece.trimmed().isEmpty()) {
            result.append(piece.toString());
        }
    }
    return result;
}

QStringList MapReader::textList(const char* key) const
{
    const auto stored = optText(key);
    return stored ? splitList(*stored) : QStringList();
}

int MapReader::enumIndex(const char* key, int count) const
{
    return optEnumIndex(key, count).value_or(0);
}

std::optional<int> MapReader::optEnumIndex(const char* key, int count) const
{
    const auto index = optInt(key);
    if (!index) {
        return std::nullopt;
    }
    // Compared as qint64 before narrowing: 4294967296 cast to int first would become 0 and pass as
    // a valid index. With a count of 4, 3 passes and 4 throws.
    if (*index < 0 || *index >= count) {
        throw RecordRangeError(QStringLiteral("'%1' alanının değeri geçersiz: %2")
                                   .arg(QLatin1StringView(key))
                                   .arg(*index));
    }
    return static_cast<int>(*index);
}
