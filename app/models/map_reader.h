#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

#include "models/record_map.h"
#include "utils/app_error.h"

// One value found in a map, whatever the map's form.
struct MapValue {
    enum class Kind { Missing, Integer, Real, Text, Other };
    Kind kind = Kind::Missing;
    qint64 integer = 0;
    double real = 0;
    QString text;
};

// Where a record reads its fields from: a database row, a JSON object or a variant map.
class MapSource {
public:
    virtual ~MapSource() = default;
    // A missing key and a null value both yield Kind::Missing.
    virtual MapValue find(const char* key) const = 0;
};

class VariantMapSource : public MapSource {
public:
    explicit VariantMapSource(const QVariantMap& map) : m_map(map) {}
    MapValue find(const char* key) const override;
    static MapValue fromVariant(const QVariant& value);

private:
    const QVariantMap& m_map;
};

class JsonObjectSource : public MapSource {
public:
    explicit JsonObjectSource(const QJsonObject& object) : m_object(object) {}
    MapValue find(const char* key) const override;

private:
    const QJsonObject& m_object;
};

class RecordMapSource : public MapSource {
public:
    explicit RecordMapSource(const RecordMap& map) : m_map(map) {}
    MapValue find(const char* key) const override;

private:
    const RecordMap& m_map;
};

// Typed reads with the record rules: missing text → "" (or the default), missing optional →
// absent, a required integer missing or of the wrong kind → RecordTypeError, an enumeration
// index out of range → RecordRangeError, a number that is not finite → RecordTypeError.
class MapReader {
public:
    explicit MapReader(const MapSource& source) : m_source(source) {}

    QString text(const char* key, const QString& fallback = {}) const;
    std::optional<QString> optText(const char* key) const;
    qint64 integer(const char* key, qint64 fallback = 0) const;
    qint64 requiredInt(const char* key) const;
    std::optional<qint64> optInt(const char* key) const;
    double real(const char* key, double fallback = 0) const;
    std::optional<double> optReal(const char* key) const;
    // True when the stored value is 1.
    bool truth(const char* key, bool fallback = false) const;
    QStringList textList(const char* key) const;
    // The index of an enumeration of `count` values; missing reads as index 0.
    int enumIndex(const char* key, int count) const;
    // As enumIndex, but a missing or null value is absent rather than index 0.
    std::optional<int> optEnumIndex(const char* key, int count) const;
    template <class E>
    E enumeration(const char* key, int count) const
    {
        return static_cast<E>(enumIndex(key, count));
    }

    // Splits a stored text list at "\n", dropping empty and blank pieces.
    static QStringList splitList(const QString& stored);

private:
    [[noreturn]] static void wrongKind(const char* key, const char* expected);
    const MapSource& m_source;
};

// Reads a record of type R from any map form.
template <class R>
R readRecord(const QVariantMap& map)
{
    return R::fromMap(MapReader(VariantMapSource(map)));
}
template <class R>
R readRecord(const QJsonObject& object)
{
    return R::fromMap(MapReader(JsonObjectSource(object)));
}
template <class R>
R readRecord(const RecordMap& map)
{
    return R::fromMap(MapReader(RecordMapSource(map)));
}
