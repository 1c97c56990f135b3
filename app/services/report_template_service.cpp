/*
 * Reads and writes the templates as one JSON array under a single preference key. save() and
 * remove() load the whole list with readAll(), edit it in memory and hand it to writeAll(), so
 * stored text that fails to parse makes them throw before anything is overwritten.
 */
#include "services/report_template_service.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "utils/app_error.h"
#include "utils/ordered_json.h"
#include "utils/preference_store.h"

QList<ReportTemplate> ReportTemplateService::readAll()
{
    const QString stored = PreferenceStore::instance().getString(kKey).value_or(QString());
    if (stored.isEmpty()) {
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(stored.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isArray()) {
        throw FormatError(
            QStringLiteral("Rapor şablonları okunamadı: kayıt bir JSON listesi değil."));
    }
    QList<ReportTemplate> templates;
    for (const QJsonValue& item : document.array()) {
        // One bad element rejects the whole list; skipping it would let the next save() drop it
        // from the stored text.
        if (!item.isObject()) {
            throw FormatError(
                QStringLiteral("Rapor şablonları okunamadı: şablon bir nesne değil."));
        }
        templates.append(ReportTemplate::fromJson(item.toObject()));
    }
    return templates;
}

QList<ReportTemplate> ReportTemplateService::listKasa()
{
    QList<ReportTemplate> result;
    for (const ReportTemplate& t : readAll()) {
        if (t.reportType == QLatin1String("kasa")) {
            result.append(t);
        }
    }
    return result;
}

void ReportTemplateService::save(const ReportTemplate& reportTemplate)
{
    QList<ReportTemplate> templates = readAll();
    // Saving over an existing id moves that template to the end: a, b, c become b, c, a after a is
    // saved.
    templates.removeIf([&](const ReportTemplate& t) { return t.id == reportTemplate.id; });
    templates.append(reportTemplate);
    writeAll(templates);
}

void ReportTemplateService::remove(const QString& id)
{
    QList<ReportTemplate> templates = readAll();
    // An unknown id removes nothing, yet the list is still written back.
    templates.removeIf([&](const ReportTemplate& t) { return t.id == id; });
    writeAll(templates);
}

void ReportTemplateService::writeAll(const QList<ReportTemplate>& templates)
{
    QList<QByteArray> items;
    for (const ReportTemplate& t : templates) {
        items.append(t.encoded());
    }
    PreferenceStore::instance().setString(kKey, QString::fromUtf8(OrderedJson::array(items)));
}
