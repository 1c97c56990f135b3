#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/record_fields.h"

// The daily report of a construction site (table `site_reports`). Crew names and photo paths
// are text lists: an entry holding a line feed does not survive a write and read.
class SiteReport {
public:
    SiteReport() = default;
    SiteReport(QString siteName, qint64 date, QString weather, QStringList crew, QString workDone);

    std::optional<qint64> id;
    QString siteName;
    qint64 date = 0;
    QString weather;
    QStringList crew;
    QString workDone;
    QString note;
    QStringList photos;
    qint64 createdAt = 0;
    // Cleared when the project is deleted; the report stays.
    std::optional<qint64> projectId;
    std::optional<double> latitude;
    std::optional<double> longitude;

    // `date` as a local date-time.
    QDateTime day() const;
    int crewCount() const { return int(crew.size()); }

    // The weather a report may carry, in the order the editors offer them; `weather` is one
    // of these or empty.
    static const QStringList& weatherLabels();

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<SiteReport>& fields();
    static SiteReport fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const SiteReport& other) const = default;
};
