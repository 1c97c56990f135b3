/*
 * Turns a report's column layout into JSON and back, and supplies the default cash-report columns.
 * Reading is all or nothing: the first bad member throws and no partial template leaves fromJson.
 * Writing has two forms, toJson for a Qt JSON object and encoded for bytes with a fixed member
 * order. Both hand each column to TemplateColumn, so the two forms must be kept in step when a
 * member is added.
 */
#include "models/report_template.h"

#include <QJsonArray>

#include "utils/app_error.h"
#include "utils/ordered_json.h"

namespace {

QString requiredText(const QJsonObject& json, const QString& key)
{
    const QJsonValue value = json.value(key);
    // A missing key reads as an undefined value, so it fails here just like a null or a number. An
    // empty text passes.
    if (!value.isString()) {
        throw FormatError(QStringLiteral("Rapor şablonu okunamadı: \"%1\" eksik.").arg(key));
    }
    return value.toString();
}

}  // namespace

ReportTemplate ReportTemplate::fromJson(const QJsonObject& json)
{
    ReportTemplate result;
    result.id = requiredText(json, QStringLiteral("id"));
    result.name = requiredText(json, QStringLiteral("name"));
    result.reportType = requiredText(json, QStringLiteral("reportType"));
    const QJsonValue columns = json.value(QStringLiteral("columns"));
    if (!columns.isArray()) {
        throw FormatError(QStringLiteral("Rapor şablonu okunamadı: \"columns\" eksik."));
    }
    // Columns keep their order from the array, and an empty array gives a template without
    // columns.
    for (const QJsonValue& column : columns.toArray()) {
        if (!column.isObject()) {
            throw FormatError(QStringLiteral("Rapor şablonu okunamadı: sütun bir nesne değil."));
        }
        result.columns.append(TemplateColumn::fromMap(column.toObject()));
    }
    return result;
}

QJsonObject ReportTemplate::toJson() const
{
    QJsonArray list;
    for (const TemplateColumn& column : columns) {
        list.append(column.toMap());
    }
    // QJsonObject keeps its keys sorted, so the order written here is not the order in the output;
    // encoded() exists for that.
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("reportType"), reportType},
                       {QStringLiteral("columns"), list}};
}

QByteArray ReportTemplate::encoded() const
{
    QList<QByteArray> list;
    for (const TemplateColumn& column : columns) {
        // The columns are already JSON bytes here, so the array is built from them as they are,
        // while the three texts still go through OrderedJson::value.
        list.append(column.encoded());
    }
    return OrderedJson::object({{QStringLiteral("id"), OrderedJson::value(id)},
                                {QStringLiteral("name"), OrderedJson::value(name)},
                                {QStringLiteral("reportType"), OrderedJson::value(reportType)},
                                {QStringLiteral("columns"), OrderedJson::array(list)}});
}

QList<TemplateColumn> ReportTemplate::defaultKasaColumns()
{
    return {
        {QStringLiteral("date"), QStringLiteral("Tarih"), true},
        {QStringLiteral("time"), QStringLiteral("Saat"), true},
        {QStringLiteral("type"), QStringLiteral("Tür"), true},
        {QStringLiteral("note"), QStringLiteral("Açıklama"), true},
        {QStringLiteral("amount"), QStringLiteral("Tutar"), true},
        {QStringLiteral("balance"), QStringLiteral("Bakiye"), true},
    };
}
