#pragma once

#include <QAnyStringView>
#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// A record's column map: column name → value, in table order. The same map is a database row
// and a JSON body. Values use the row encodings: integers, reals, texts, 0/1 for truth values,
// indexes for enumerations, milliseconds for time stamps, and null.
class RecordMap {
public:
    using Entry = std::pair<QString, QVariant>;

    RecordMap() = default;

    // Appends a key, or replaces its value where the key is already there.
    void insert(const QString& key, const QVariant& value);
    // Appends a key the map does not hold yet, without looking for it: for writers that know
    // their keys are distinct, such as a record's field table.
    void append(const QString& key, const QVariant& value) { m_entries.append({key, value}); }
    void reserve(qsizetype size) { m_entries.reserve(size); }
    void remove(QAnyStringView key);
    bool contains(QAnyStringView key) const;
    QVariant value(QAnyStringView key) const;
    const QList<Entry>& entries() const { return m_entries; }
    QStringList keys() const;
    qsizetype size() const { return m_entries.size(); }

    // The row encodings of the value kinds that need one; absent optionals are null.
    static QVariant truthValue(bool value) { return qint64(value ? 1 : 0); }
    static QVariant listValue(const QStringList& items);
    template <class T>
    static QVariant optionalValue(const std::optional<T>& value)
    {
        return value ? QVariant::fromValue(*value) : QVariant();
    }

    // Typed writers that apply the row encodings.
    void putText(const QString& key, const QString& value) { insert(key, value); }
    void putText(const QString& key, const std::optional<QString>& value);
    void putInt(const QString& key, qint64 value) { insert(key, value); }
    void putInt(const QString& key, const std::optional<qint64>& value);
    void putReal(const QString& key, double value) { insert(key, value); }
    void putReal(const QString& key, const std::optional<double>& value);
    void putBool(const QString& key, bool value) { insert(key, truthValue(value)); }
    void putList(const QString& key, const QStringList& items) { insert(key, listValue(items)); }
    template <class E>
    void putEnum(const QString& key, E value)
    {
        insert(key, qint64(static_cast<int>(value)));
    }

    QVariantMap toVariantMap() const;
    // QJsonObject sorts its keys; toJsonText keeps them in map order.
    QJsonObject toJson() const;
    // Compact JSON text with the keys in map order: null for null values, integers whole,
    // reals with a decimal point or exponent.
    QByteArray toJsonText() const;

    bool operator==(const RecordMap& other) const = default;

private:
    QList<Entry> m_entries;
};
