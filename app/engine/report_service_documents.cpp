#include "engine/report_service.h"

#include "engine/reports/cari_statement.h"
#include "engine/reports/cash_report.h"
#include "engine/reports/compliance_report.h"
#include "engine/reports/fatura_report.h"
#include "engine/reports/payslip_report.h"
#include "engine/reports/servis_formu_report.h"
#include "engine/reports/site_daily_report.h"
#include "engine/reports/teklif_report.h"

QByteArray ReportService::buildComplianceReport(const QList<Employee>& persons,
                                                const QList<DocumentRecord>& documents)
{
    return ComplianceReport::build(persons, documents);
}

QByteArray ReportService::buildComplianceReport(const QList<ComplianceRow>& rows)
{
    return ComplianceReport::build(rows);
}

QByteArray ReportService::buildCashReport(const QString& bookName, const QList<CashEntry>& entries,
                                          const std::optional<QList<TemplateColumn>>& columns)
{
    return CashReport::build(bookName, entries, columns);
}

QByteArray ReportService::buildCariStatement(const Employee& person,
                                             const QList<CariHareket>& movements)
{
    return CariStatement::build(person, movements);
}

QByteArray ReportService::buildTeklif(const QList<TeklifKalemi>& lines, const QString& customer,
                                      const Teklif& quote)
{
    return TeklifReport::build(lines, customer, quote);
}

QByteArray ReportService::buildFatura(const Fatura& invoice, const QString& customer,
                                      const QString& project, double collected)
{
    return FaturaReport::build(invoice, customer, project, collected);
}

QByteArray ReportService::buildSiteReport(const SiteReport& report, const QStringList& photoFiles)
{
    return SiteDailyReport::build(report, photoFiles);
}

QByteArray ReportService::buildPayslip(const Employee& person, const AttendanceSummary& summary,
                                       const QList<Advance>& advances, const QDate& month)
{
    return PayslipReport::build(person, summary, advances, month);
}

QByteArray ReportService::buildServisFormu(
    const QString& device, const QHash<qint64, StokMalzeme>& materials, const QString& customer,
    const QList<ServisParcaKullanimi>& parts, const ServisTalebi& request,
    const std::optional<QString>& technician, const QStringList& photoFiles,
    const QString& signatureFile)
{
    return ServisFormuReport::build(device, materials, customer, parts, request, technician,
                                    photoFiles, signatureFile);
}
