/*
 * Keeps a record's columns as a list of key and value pairs, so that the order of insertion
 * survives into rows and JSON text. Lookups scan the list from the front, and the exports at the
 * end copy it into other containers. Equality compares the lists, so two maps with the same pairs
 * in a different order are unequal.
 */
#include "models/record_map.h"

#include <QJsonValue>

#include "utils/ordered_json.h"

// A replaced value keeps its old position, so updating a column does not disturb the order.
void RecordMap::insert(const QString& key, const QVariant& value)
{
    for (auto& entry : m_entries) {
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_entries.append({key, value});
}

void RecordMap::remove(QAnyStringView key)
{
    m_entries.removeIf(
        [key](const Entry& entry) { return QAnyStringView::equal(entry.first, key); });
}

bool RecordMap::contains(QAnyStringView key) const
{
    for (const auto& entry : m_entries) {
        if (QAnyStringView::equal(entry.first, key)) {
            return true;
        }
    }
    return false;
}

// An absent key and a stored null both give an invalid QVariant; `contains` tells them apart.
QVariant RecordMap::value(QAnyStringView key) const
{
    for (const auto& entry : m_entries) {
        if (QAnyStringView::equal(entry.first, key)) {
            return entry.second;
        }
    }
    return {};
}

QStringList RecordMap::keys() const
{
    QStringList result;
    result.reserve(m_entries.size());
    for (const auto& entry : m_entries) {
        result.append(entry.first);
    }
    return result;
}

// One text with a line break between items: "a" and "b" become "a\nb".
QVariant RecordMap::listValue(const QStringList& items)
{
    return items.join(QLatin1Char('\n'));
}

// An absent value still takes its key, with a null, instead of being left out of the map.
void RecordMap::putText(const QString& key, const std::optional<QString>& value)
{
    insert(key, optionalValue(value));
}

void RecordMap::putInt(const QString& key, const std::optional<qint64>& value)
{
    insert(key, optionalValue(value));
}

void RecordMap::putReal(const QString& key, const std::optional<double>& value)
{
    insert(key, optionalValue(value));
}

QVariantMap RecordMap::toVariantMap() const
{
    // A QVariantMap sorts by key, so the column order is lost here.
    QVariantMap result;
    for (const auto& entry : m_entries) {
        result.insert(entry.first, entry.second);
    }
    return result;
}

QJsonObject RecordMap::toJson() const
{
    QJsonObject result;
    for (const auto& entry : m_entries) {
        result.insert(entry.first, QJsonValue::fromVariant(entry.second));
    }
    return result;
}

QByteArray RecordMap::toJsonText() const
{
    QList<OrderedJson::Field> fields;
    fields.reserve(m_entries.size());
    // Goes through a list of fields, not `toJson`, whose object would sort the keys.
    for (const auto& [key, value] : m_entries) {
        fields.append({key, OrderedJson::fromVariant(value)});
    }
    return OrderedJson::object(fields);
}
