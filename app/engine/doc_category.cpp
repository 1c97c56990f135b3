/*
 * Converts a document type to and from JSON. fromJson checks one field after the other and throws
 * at the first that does not fit, so a caller gets a complete category or none. toJson gives a Qt
 * object and encoded gives bytes in a fixed key order; both write the same four keys that fromJson
 * reads, so a new field has to be added in all three places.
 */
#include "engine/doc_category.h"

#include <QJsonArray>

#include <cmath>

#include "utils/app_error.h"
#include "utils/ordered_json.h"

namespace {

QString textForm(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers are printed as integers because the default format keeps six significant
        // digits: 1234567 would become "1.23457e+06". The size limit is tested before the cast,
        // which keeps the value well within qint64. A fraction such as 2.5 takes the other branch.
        return number == std::floor(number) && std::fabs(number) < 1e15
                   ? QString::number(qint64(number))
                   : QString::number(number);
    }
    case QJsonValue::Null:
        return QStringLiteral("null");
    default:
        // Nested lists and objects end here, as they have no plain text form.
        throw FormatError(QStringLiteral("Belge türü okunamadı: anahtar kelime bir metin değil."));
    }
}

}  // namespace

DocCategory DocCategory::fromJson(const QJsonObject& json)
{
    DocCategory category;
    const QJsonValue name = json.value(QStringLiteral("name"));
    // Only the kind of value is checked, so an empty name is accepted.
    if (!name.isString()) {
        throw FormatError(QStringLiteral("Belge türü okunamadı: \"name\" eksik."));
    }
    category.name = name.toString();

    const QJsonValue keywords = json.value(QStringLiteral("keywords"));
    if (keywords.isArray()) {
        for (const QJsonValue& keyword : keywords.toArray()) {
            category.keywords.append(textForm(keyword));
        }
    } else if (!keywords.isUndefined() && !keywords.isNull()) {
        throw FormatError(QStringLiteral("Belge türü okunamadı: \"keywords\" bir liste değil."));
    }

    const QJsonValue months = json.value(QStringLiteral("validityMonths"));
    if (months.isDouble()) {
        const double value = months.toDouble();
        // JSON numbers arrive as doubles, so 12 and 12.0 both pass while 12.5 is refused. The
        // bound, itself still allowed, keeps the cast to int in range.
        if (value != std::floor(value) || std::fabs(value) > 1200000) {
            throw FormatError(
                QStringLiteral("Belge türü okunamadı: geçerlilik ayı tam sayı olmalı."));
        }
        category.validityMonths = int(value);
    } else if (!months.isUndefined() && !months.isNull()) {
        // A number written as text, such as "12", is refused and not converted.
        throw FormatError(QStringLiteral("Belge türü okunamadı: geçerlilik ayı tam sayı olmalı."));
    }

    const QJsonValue tracked = json.value(QStringLiteral("tracked"));
    if (tracked.isBool()) {
        category.tracked = tracked.toBool();
    } else if (!tracked.isUndefined() && !tracked.isNull()) {
        throw FormatError(QStringLiteral("Belge türü okunamadı: \"tracked\" true/false olmalı."));
    }
    return category;
}

QJsonObject DocCategory::toJson() const
{
    // QJsonObject sorts its keys, so the order written here is not kept; encoded is the form that
    // keeps it.
    return QJsonObject{
        {QStringLiteral("name"), name},
        {QStringLiteral("keywords"), QJsonArray::fromStringList(keywords)},
        {QStringLiteral("validityMonths"),
         validityMonths ? QJsonValue(*validityMonths) : QJsonValue(QJsonValue::Null)},
        {QStringLiteral("tracked"), tracked},
    };
}

QByteArray DocCategory::encoded() const
{
    return OrderedJson::object({
        {QStringLiteral("name"), OrderedJson::value(name)},
        {QStringLiteral("keywords"), OrderedJson::value(QJsonArray::fromStringList(keywords))},
        {QStringLiteral("validityMonths"),
         OrderedJson::value(validityMonths ? QJsonValue(*validityMonths)
                                           : QJsonValue(QJsonValue::Null))},
        {QStringLiteral("tracked"), OrderedJson::value(tracked)},
    });
}
