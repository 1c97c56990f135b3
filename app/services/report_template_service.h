#pragma once

#include <QList>
#include <QString>

#include "models/report_template.h"

// The report templates in the preference "report_templates" (one JSON array). Every change
// writes the whole array again.
class ReportTemplateService {
public:
    static inline const QString kKey = QStringLiteral("report_templates");

    // Every stored template; empty when the preference is missing or empty. Throws
    // FormatError when the text is no JSON array of templates.
    static QList<ReportTemplate> readAll();
    // The templates of the cash-book report ("kasa").
    static QList<ReportTemplate> listKasa();
    // Replaces any template with the same id and appends this one at the end.
    static void save(const ReportTemplate& reportTemplate);
    // Removes the templates with that id.
    static void remove(const QString& id);

private:
    static void writeAll(const QList<ReportTemplate>& templates);
};
