/*
 * Routes each document request to the static build of the report class that lays it out and
 * returns that class's bytes unchanged. The arguments go on as they came, unsorted and unfiltered,
 * so the order and completeness a report needs must come from the caller. The cari, cash,
 * compliance, fatura and payslip builders come back to ReportService for buildDocument and the
 * shared cells and boxes, so calls run both ways between the two layers.
 */
#include "engine/report_service.h"

#include "engine/reports/cari_statement.h"
#include "engine/reports/cash_report.h"
#include "engine/reports/compliance_report.h"
#include "engine/reports/fatura_report.h"
#include "engine/reports/payslip_report.h"
#include "engine/reports/servis_formu_report.h"
#include "engine/reports/site_daily_report.h"
#include "engine/reports/teklif_report.h"

// Pass one row per person, also for people whose documents are in order, because the number of
// rows prints as the number of people.
QByteArray ReportService::buildComplianceReport(const ReportLetterhead& letterhead,
                                                const QList<ComplianceRow>& rows)
{
    return ComplianceReport::build(letterhead, rows);
}

// An unset column list and an empty one differ: unset prints the default columns, empty prints the
// boxes without a table.
QByteArray ReportService::buildCashReport(const ReportLetterhead& letterhead,
                                          const QString& bookName, const QList<CashEntry>& entries,
                                          const std::optional<QList<TemplateColumn>>& columns)
{
    return CashReport::build(letterhead, bookName, entries, columns);
}

// The balance column adds up in the order of `movements`, so the caller decides that order.
QByteArray ReportService::buildCariStatement(const ReportLetterhead& letterhead,
                                             const Employee& person,
                                             const QList<CariHareket>& movements)
{
    return CariStatement::build(letterhead, person, movements);
}

QByteArray ReportService::buildTeklif(const ReportLetterhead& letterhead,
                                      const QList<TeklifKalemi>& lines, const QString& customer,
                                      const Teklif& quote)
{
    return TeklifReport::build(letterhead, lines, customer, quote);
}

QByteArray ReportService::buildFatura(const ReportLetterhead& letterhead, const Fatura& invoice,
                                      const QString& customer, const QString& project,
                                      double collected)
{
    return FaturaReport::build(letterhead, invoice, customer, project, collected);
}

QByteArray ReportService::buildSiteReport(const ReportLetterhead& letterhead,
                                          const SiteReport& report, const QStringList& photoFiles)
{
    return SiteDailyReport::build(letterhead, report, photoFiles);
}

// `month` also supplies the month and year printed on the advance lines, so `advances` must belong
// to that month.
QByteArray ReportService::buildPayslip(const ReportLetterhead& letterhead, const Employee& person,
                                       const AttendanceSummary& summary,
                                       const QList<Advance>& advances, const QDate& month)
{
    return PayslipReport::build(letterhead, person, summary, advances, month);
}

QByteArray ReportService::buildServisFormu(
    const ReportLetterhead& letterhead, const QString& device,
    const QHash<qint64, StokMalzeme>& materials, const QString& customer,
    const QList<ServisParcaKullanimi>& parts, const ServisTalebi& request,
    const std::optional<QString>& technician, const QStringList& photoFiles,
    const QString& signatureFile)
{
    return ServisFormuReport::build(letterhead, device, materials, customer, parts, request,
                                    technician, photoFiles, signatureFile);
}
