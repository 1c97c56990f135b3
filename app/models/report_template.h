#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "models/template_column.h"

// A user-made column layout of a printed report (today only the cash-book report, type
// "kasa"). Templates live as one JSON array in the preference "report_templates".
class ReportTemplate {
public:
    QString id;
    QString name;
    QString reportType;
    QList<TemplateColumn> columns;

    // `id`, `name`, `reportType` must be texts and `columns` an array of column objects;
    // throws FormatError otherwise, nothing is dropped or repaired.
    static ReportTemplate fromJson(const QJsonObject& json);
    QJsonObject toJson() const;
    // {"id","name","reportType","columns"} in that order.
    QByteArray encoded() const;

    // The six cash-report columns, all visible; a fresh list on each call.
    static QList<TemplateColumn> defaultKasaColumns();

    bool operator==(const ReportTemplate& other) const = default;
};
