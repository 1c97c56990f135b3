/*
 * Builds the PDF of a price quote and returns its bytes. Head lines and table rows are made first,
 * then the lambda run by ReportService::buildDocument orders them as document head, table, total
 * box and note. Each row shows the amount of its own line, while the total box does no adding.
 */
#include "engine/reports/teklif_report.h"

#include <QDateTime>

#include "engine/pdf/pdf_space.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"
#include "engine/reports/report_pieces.h"
#include "utils/turkish_format.h"

namespace {

// Five entries, matched by position with the header cells in build and the cells from rowFor; the
// three have to change together.
const QList<double> kColumnShares{3, 1.1, 1.2, 1.5, 1.6};

// Takes milliseconds since the epoch. The conversion gives local time, so a value near midnight
// can fall on a different day in another time zone.
QString dateOf(qint64 ms)
{
    return ReportService::dateText(QDateTime::fromMSecsSinceEpoch(ms));
}

}  // namespace

QByteArray TeklifReport::build(const ReportLetterhead& letterhead, const QList<TeklifKalemi>& lines,
                               const QString& customer, const Teklif& quote)
{
    QList<ReportPieces::KeyValue> head{
        {QStringLiteral("Müşteri"), customer},
        {QStringLiteral("Durum"), teklifDurumuLabel(quote.status)},
    };
    // The validity line is left out when the quote has no end date.
    if (quote.validUntil) {
        head.append({QStringLiteral("Geçerlilik"), dateOf(*quote.validUntil)});
    }
    QList<QList<PdfCell>> rows;
    for (const TeklifKalemi& line : lines) {
        rows.append(rowFor(line));
    }

    ReportService::Frame frame;
    frame.closingLine = true;
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        QList<PdfBlockPtr> body =
            ReportPieces::documentHead(QStringLiteral("Teklif"), dateOf(quote.date), head);
        // A quote without lines prints no table header, but still its total.
        if (!rows.isEmpty()) {
            body.append(ReportService::table(kColumnShares,
                                             {ReportService::cell(QStringLiteral("Açıklama")),
                                              ReportService::cell(QStringLiteral("Miktar")),
                                              ReportService::cell(QStringLiteral("Birim")),
                                              ReportService::cell(QStringLiteral("Birim Fiyat")),
                                              ReportService::cell(QStringLiteral("Tutar"))},
                                             rows));
            body.append(std::make_shared<PdfSpace>(12));
        }
        // The amount stored with the quote, whatever its lines add up to.
        body.append(ReportService::totalBox(
            ReportPieces::grandTotal(QStringLiteral("GENEL TOPLAM: "), quote.amount),
            ReportColors::kLightBlue));
        body.append(ReportPieces::noteSection(quote.note));
        return body;
    });
}

// The amount is already in whole kuruş and so goes through formatKurus, unlike the unit price,
// which goes through money().
QList<PdfCell> TeklifReport::rowFor(const TeklifKalemi& line)
{
    return {ReportService::cell(line.description),
            ReportService::cell(ReportPieces::shortNumber(line.quantity)),
            ReportService::cell(line.unit),
            ReportService::cell(ReportService::money(line.unitPrice)),
            ReportService::cell(TurkishFormat::formatKurus(line.amountKurus()))};
}
