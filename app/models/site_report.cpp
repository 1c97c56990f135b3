/*
 * Creates daily site reports, converts them to records and back, and supplies the fixed weather
 * texts. Both conversions go through the one table in fields(), so a report is written under the
 * same keys it is read by. The constructor with arguments stamps the current time, while a default
 * report starts with zeros and empty values.
 */
#include "models/site_report.h"

#include "utils/clock.h"

// `createdAt` is taken from the clock and `date` from the caller, so a report entered late keeps
// both times. Note, photos, project and coordinates stay empty here.
SiteReport::SiteReport(QString siteName_, qint64 date_, QString weather_, QStringList crew_,
                       QString workDone_)
    : siteName(std::move(siteName_)),
      date(date_),
      weather(std::move(weather_)),
      crew(std::move(crew_)),
      workDone(std::move(workDone_)),
      createdAt(Clock::nowMs())
{}

QDateTime SiteReport::day() const
{
    // Qt shows the instant in local time: a `date` of 0 reads as 02:00 on 1 January 1970 in a zone
    // at UTC+2.
    return QDateTime::fromMSecsSinceEpoch(date);
}

const QStringList& SiteReport::weatherLabels()
{
    static const QStringList labels = {QStringLiteral("Güneşli"), QStringLiteral("Parçalı bulutlu"),
                                       QStringLiteral("Bulutlu"), QStringLiteral("Yağmurlu"),
                                       QStringLiteral("Karlı"),   QStringLiteral("Rüzgarlı"),
                                       QStringLiteral("Sisli")};
    return labels;
}

const RecordFields<SiteReport>& SiteReport::fields()
{
    using F = RecordFields<SiteReport>;
    // Built on the first call and shared afterwards. A member missing from this list would not
    // travel through toMap.
    static const F table(QStringLiteral("site_reports"),
                         {
                             F::id(),
                             F::text("siteName", &SiteReport::siteName),
                             F::timeStamp("date", &SiteReport::date),
                             F::text("weather", &SiteReport::weather),
                             F::textList("crew", &SiteReport::crew),
                             F::text("workDone", &SiteReport::workDone),
                             F::text("note", &SiteReport::note),
                             F::textList("photos", &SiteReport::photos),
                             F::timeStamp("createdAt", &SiteReport::createdAt),
                             F::optionalInteger("projectId", &SiteReport::projectId),
                             F::optionalReal("latitude", &SiteReport::latitude),
                             F::optionalReal("longitude", &SiteReport::longitude),
                         });
    return table;
}

SiteReport SiteReport::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap SiteReport::toMap() const
{
    return fields().write(*this);
}
