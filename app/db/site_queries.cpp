/*
 * Reads and writes site reports, contracts and purchase requests through the helper's database.
 * Lists run fixed SQL and turn each row into a record, and single records are loaded by id.
 * Inserts and updates go through insertLinked and updateLinked, which are handed one of the
 * functions below to tell which other records a row points to; deletes go straight to deleteOne.
 * The class holds nothing but a reference to the helper, so the helper must outlive it.
 */
#include "db/site_queries.h"

#include "db/announced_writes.h"

namespace {

// A report's project must be there: deleting a project leaves its reports without one.
const auto reportLinks = naming(LinkedRecords::Kind::project, &SiteReport::projectId);

// The counterparty and the project a contract names.
void contractLinks(const LinkedRecords& links, const Sozlesme& sozlesme)
{
    // Checked as a person, just as supplierId is for a purchase request: both ids point to the
    // same kind of record.
    links.requireIfSet(LinkedRecords::Kind::person, sozlesme.employeeId);
    links.requireIfSet(LinkedRecords::Kind::project, sozlesme.projectId);
}

// The material, the project, the supplier and the purchase invoice a purchase request names.
void requestLinks(const LinkedRecords& links, const SatinAlmaTalebi& talep)
{
    links.requireIfSet(LinkedRecords::Kind::material, talep.malzemeId);
    links.requireIfSet(LinkedRecords::Kind::project, talep.projectId);
    links.requireIfSet(LinkedRecords::Kind::person, talep.supplierId);
    links.requireIfSet(LinkedRecords::Kind::purchaseInvoice, talep.alisFaturasiId);
}

}  // namespace

// ---- Site reports ----

QList<SiteReport> SiteQueries::getSiteReports()
{
    // The id settles the order within one date, as the larger id was normally inserted later.
    return m_helper.database().query<SiteReport>(
        QStringLiteral("SELECT * FROM site_reports ORDER BY date DESC, id DESC"));
}

QHash<qint64, qint64> SiteQueries::latestReportDates()
{
    QHash<qint64, qint64> latest;
    // Grouping gives one row per project, so no insert replaces an earlier one: reports dated 100
    // and 250 for project 7 give 7 → 250. Without the NULL filter, the reports that have no
    // project would form a group of their own with no id to key it by.
    m_helper.database().forEachRow(
        QStringLiteral("SELECT projectId, MAX(date) AS latest FROM site_reports "
                       "WHERE projectId IS NOT NULL GROUP BY projectId"),
        {}, [&latest](const MapReader& row) {
            latest.insert(row.integer("projectId"), row.integer("latest"));
        });
    return latest;
}

std::optional<SiteReport> SiteQueries::getSiteReport(qint64 id)
{
    return loadRecord<SiteReport>(m_helper.database(), id);
}

qint64 SiteQueries::insertSiteReport(const SiteReport& report)
{
    // The report passed in is const and keeps its old id; the new one is read from the record that
    // insertLinked returns.
    return insertLinked(m_helper, report, reportLinks).id.value();
}

void SiteQueries::updateSiteReport(const SiteReport& report)
{
    updateLinked(m_helper, report, reportLinks);
}

void SiteQueries::deleteSiteReport(qint64 id)
{
    deleteOne<SiteReport>(m_helper, id);
}

QStringList SiteQueries::getSiteNames()
{
    QStringList names;
    // MAX(date) is there only to sort by. With site A reported on days 10 and 30 and site B on day
    // 20, the result is A, B. The comparison with '' also drops NULL names, because it yields NULL
    // for them.
    for (const RecordMap& row : m_helper.database().rows(QStringLiteral(
             "SELECT siteName, MAX(date) as d FROM site_reports WHERE siteName != '' "
             "GROUP BY siteName ORDER BY d DESC"))) {
        names.append(row.value(QStringLiteral("siteName")).toString());
    }
    return names;
}

// ---- Contracts ----

QList<Sozlesme> SiteQueries::getSozlesmeler()
{
    return m_helper.database().query<Sozlesme>(
        QStringLiteral("SELECT * FROM sozlesmeler ORDER BY startDate DESC"));
}

std::optional<Sozlesme> SiteQueries::getSozlesme(qint64 id)
{
    return loadRecord<Sozlesme>(m_helper.database(), id);
}

Sozlesme SiteQueries::insertSozlesme(const Sozlesme& sozlesme)
{
    return insertLinked(m_helper, sozlesme, contractLinks);
}

int SiteQueries::updateSozlesme(const Sozlesme& sozlesme)
{
    return updateLinked(m_helper, sozlesme, contractLinks);
}

void SiteQueries::deleteSozlesme(qint64 id)
{
    deleteOne<Sozlesme>(m_helper, id);
}

// ---- Purchase requests ----

QList<SatinAlmaTalebi> SiteQueries::getSatinAlmaTalepleri()
{
    return m_helper.database().query<SatinAlmaTalebi>(
        QStringLiteral("SELECT * FROM satin_alma_talepleri ORDER BY createdAt DESC"));
}

SatinAlmaTalebi SiteQueries::insertSatinAlmaTalebi(const SatinAlmaTalebi& talep)
{
    return insertLinked(m_helper, talep, requestLinks);
}

void SiteQueries::updateSatinAlmaTalebi(const SatinAlmaTalebi& talep)
{
    updateLinked(m_helper, talep, requestLinks);
}

void SiteQueries::deleteSatinAlmaTalebi(qint64 id)
{
    deleteOne<SatinAlmaTalebi>(m_helper, id);
}
