#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

#include "models/satin_alma_talebi.h"
#include "models/site_report.h"
#include "models/sozlesme.h"

class DatabaseHelper;

// Daily site reports, contracts and purchase requests: single-row writes on their own tables.
// None of them writes a log line.
class SiteQueries {
public:
    explicit SiteQueries(DatabaseHelper& helper) : m_helper(helper) {}
    SiteQueries(const SiteQueries&) = delete;
    SiteQueries& operator=(const SiteQueries&) = delete;

    // Newest day first; the later report first within a day.
    QList<SiteReport> getSiteReports();
    // Project id → the date of its latest report, for every project that has one.
    QHash<qint64, qint64> latestReportDates();
    std::optional<SiteReport> getSiteReport(qint64 id);
    // Yields the new id; the caller sets it on a record it keeps. Both writes refuse a project
    // named anew that is gone, and an update a report gone meanwhile.
    qint64 insertSiteReport(const SiteReport& report);
    void updateSiteReport(const SiteReport& report);
    // The row only: the photo files stay where they are.
    void deleteSiteReport(qint64 id);
    // Each non-empty site name once, by the day of its latest report, newest first. Names
    // that differ in case or blanks are different sites.
    QStringList getSiteNames();

    // Latest start first.
    QList<Sozlesme> getSozlesmeler();
    std::optional<Sozlesme> getSozlesme(qint64 id);
    Sozlesme insertSozlesme(const Sozlesme& sozlesme);
    int updateSozlesme(const Sozlesme& sozlesme);
    void deleteSozlesme(qint64 id);

    // Newest first.
    QList<SatinAlmaTalebi> getSatinAlmaTalepleri();
    SatinAlmaTalebi insertSatinAlmaTalebi(const SatinAlmaTalebi& talep);
    void updateSatinAlmaTalebi(const SatinAlmaTalebi& talep);
    void deleteSatinAlmaTalebi(qint64 id);

private:
    DatabaseHelper& m_helper;
};
