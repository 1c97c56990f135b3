/*
 * Lays out a sales invoice as a head with customer and project, a shaded box with the amount, the
 * collected sum and the remainder, and the note if there is one.
 */
#include "engine/reports/fatura_report.h"

#include <QDateTime>

#include "engine/pdf/pdf_column.h"
#include "engine/pdf/pdf_space.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"
#include "engine/reports/report_pieces.h"

QByteArray FaturaReport::build(const ReportLetterhead& letterhead, const Fatura& invoice,
                               const QString& customer, const QString& project, double collected)
{
    // The sign is kept: 1000 billed and 1200 collected print a remainder of -200.
    const double remainder = invoice.amount - collected;

    ReportService::Frame frame;
    frame.closingLine = true;
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        QList<PdfBlockPtr> body = ReportPieces::documentHead(
            QStringLiteral("Fatura"),
            ReportService::dateText(QDateTime::fromMSecsSinceEpoch(invoice.date)),
            {{QStringLiteral("Müşteri"), customer}, {QStringLiteral("Proje"), project}});
        // The stack's own spacing is 0, so the one gap is the 4 points under the amount; the two
        // lines below it sit close together.
        const PdfBlockPtr totals = std::make_shared<PdfColumn>(
            QList<PdfBlockPtr>{
                ReportPieces::grandTotal(QStringLiteral("TUTAR: "), invoice.amount),
                std::make_shared<PdfSpace>(4),
                ReportService::kv(QStringLiteral("Tahsil edilen"), ReportService::money(collected)),
                ReportService::kv(QStringLiteral("Kalan"), ReportService::money(remainder)),
            },
            0, PdfColumn::Kind::Stack);
        body.append(ReportService::totalBox(totals, ReportColors::kLightBlue));
        // noteSection returns a list whose blocks join the body one by one; for an empty note
        // nothing is added.
        body.append(ReportPieces::noteSection(invoice.note));
        return body;
    });
}
