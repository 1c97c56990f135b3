/*
 * Lays out the document check of a workforce: four count boxes, then a section for each person in
 * the order of the rows. The rows arrive with their statuses already decided; summarize only adds
 * up their counts, and employeeSection turns each status into a table line through statusCell. No
 * date is compared here, so a change to what counts as expiring belongs where the rows are made.
 */
#include "engine/reports/compliance_report.h"

#include "engine/pdf/pdf_column.h"
#include "engine/pdf/pdf_space.h"
#include "engine/pdf/pdf_text.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"

namespace {

// Shares for type, status and date, in the order of the cells in employeeSection: the type takes 3
// of 7 parts.
const QList<double> kColumnShares{3, 2, 2};

// Gives the label and colour for a status. The switch has no default, so a compiler that checks
// enum switches can point out a status added later without a case here.
PdfCell statusCell(DocStatus status)
{
    switch (status) {
    case DocStatus::valid:
        return ReportService::cell(QStringLiteral("Geçerli"), false, ReportColors::kGreen);
    case DocStatus::expiringSoon:
        return ReportService::cell(QStringLiteral("Yakında doluyor"), false,
                                   ReportColors::kDarkAmber);
    case DocStatus::expired:
        return ReportService::cell(QStringLiteral("Süresi doldu"), false,
                                   ReportColors::kDeepOrange);
    case DocStatus::missing:
        return ReportService::cell(QStringLiteral("EKSİK"), false, ReportColors::kRed);
    // A document that does not expire counts as present and shares the green of a valid one.
    case DocStatus::noExpiry:
        return ReportService::cell(QStringLiteral("Var"), false, ReportColors::kGreen);
    }
    // Reached only by a value outside the cases above; it leaves the cell blank, so the row still
    // has its three cells.
    return ReportService::cell(QString());
}

}  // namespace

QByteArray ComplianceReport::build(const ReportLetterhead& letterhead,
                                   const QList<ComplianceRow>& rows)
{
    // One row per person: every person counts, not only those with a problem.
    const Totals totals = summarize(rows, rows.size());

    ReportService::Frame frame;
    frame.pageTitle = QStringLiteral("İSG Uyum Raporu");
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        QList<PdfBlockPtr> body{
            ReportService::boxRow({
                ReportService::summaryBox(QStringLiteral("Eksik"), totals.missing,
                                          ReportColors::kRed),
                ReportService::summaryBox(QStringLiteral("Süresi Doldu"), totals.expired,
                                          ReportColors::kDeepOrange),
                ReportService::summaryBox(QStringLiteral("Yakında Doluyor"), totals.expiring,
                                          ReportColors::kAmber),
                ReportService::summaryBox(QStringLiteral("Çalışan"), totals.persons,
                                          ReportColors::kBlue),
            }),
            std::make_shared<PdfSpace>(20),
        };
        // Each section is its own block in the body, followed by 12 points that separate it from
        // the next person.
        for (const ComplianceRow& row : rows) {
            body.append(employeeSection(row));
            body.append(std::make_shared<PdfSpace>(12));
        }
        return body;
    });
}

// The first three figures count documents, not people: one person with two missing documents adds
// 2 to `missing`. The number of people cannot be read from those sums, which is why it comes in as
// its own argument.
ComplianceReport::Totals ComplianceReport::summarize(const QList<ComplianceRow>& rows,
                                                     qsizetype personCount)
{
    Totals totals;
    for (const ComplianceRow& row : rows) {
        totals.missing += row.missingCount();
        totals.expired += row.expiredCount();
        totals.expiring += row.soonCount();
    }
    totals.persons = int(personCount);
    return totals;
}

// A person without statuses still gets the name and a table with just its heading.
PdfBlockPtr ComplianceReport::employeeSection(const ComplianceRow& row)
{
    QList<QList<PdfCell>> cells;
    for (const TypeStatus& status : row.statuses) {
        // The expiry is optional, so it is tested before it is read; a missing document or one
        // without an expiry date can thus show a dash.
        const QString date = status.latestExpiry ? ReportService::dateText(*status.latestExpiry)
                                                 : QStringLiteral("-");
        cells.append({ReportService::cell(status.typeName), statusCell(status.status),
                      ReportService::cell(date)});
    }
    const PdfBlockPtr table =
        ReportService::table(kColumnShares,
                             {ReportService::cell(QStringLiteral("Belge Türü")),
                              ReportService::cell(QStringLiteral("Durum")),
                              ReportService::cell(QStringLiteral("Tarih"))},
                             cells, ReportColors::kGrey300);
    // The 4 points between name and table are the stack's spacing, so a page that ends after
    // the name does not also draw the table's top line.
    return std::make_shared<PdfColumn>(
        QList<PdfBlockPtr>{
            std::make_shared<PdfText>(row.employee.fullName, PdfText::Style{13, true}),
            table,
        },
        4, PdfColumn::Kind::Stack);
}
