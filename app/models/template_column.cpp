/*
 * Reads the columns of a report template from JSON with strict type checks and writes them back,
 * either as a JSON object or as bytes. Reading stops at the first wrong field with a FormatError,
 * so no half-filled column is returned.
 */
#include "models/template_column.h"

#include "utils/app_error.h"
#include "utils/ordered_json.h"

namespace {

QString requiredText(const QJsonObject& map, const QString& key)
{
    const QJsonValue value = map.value(key);
    // A missing key gives an undefined value, which is not a string, so absent, null and numeric
    // values all end here. An empty string passes.
    if (!value.isString()) {
        throw FormatError(
            QStringLiteral("Rapor şablonu okunamadı: sütunda \"%1\" eksik.").arg(key));
    }
    return value.toString();
}

}  // namespace

TemplateColumn TemplateColumn::fromMap(const QJsonObject& map)
{
    TemplateColumn column;
    column.key = requiredText(map, QStringLiteral("key"));
    column.label = requiredText(map, QStringLiteral("label"));
    const QJsonValue visible = map.value(QStringLiteral("visible"));
    if (visible.isBool()) {
        column.visible = visible.toBool();
    } else if (!visible.isUndefined() && !visible.isNull()) {
        throw FormatError(
            QStringLiteral("Rapor şablonu okunamadı: \"visible\" true/false olmalı."));
    }
    return column;
}

QJsonObject TemplateColumn::toMap() const
{
    return QJsonObject{{QStringLiteral("key"), key},
                       {QStringLiteral("label"), label},
                       {QStringLiteral("visible"), visible}};
}

QByteArray TemplateColumn::encoded() const
{
    // The list fixes the order of the keys in the bytes, so they must stay in this order.
    return OrderedJson::object({{QStringLiteral("key"), OrderedJson::value(key)},
                                {QStringLiteral("label"), OrderedJson::value(label)},
                                {QStringLiteral("visible"), OrderedJson::value(visible)}});
}
