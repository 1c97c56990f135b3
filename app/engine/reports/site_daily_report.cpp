/*
 * Builds the PDF of one day's work on a site and returns its bytes. The day text and the photos
 * are prepared first, then the lambda run by ReportService::buildDocument fills the body from top
 * to bottom. Weather, crew names, work, note and photos appear only when they hold something,
 * whereas the title, the site and day row and the crew count are printed for every report.
 */
#include "engine/reports/site_daily_report.h"

#include <QDateTime>
#include <QImage>

#include "engine/pdf/pdf_space.h"
#include "engine/pdf/pdf_text.h"
#include "engine/pdf/pdf_wrap.h"
#include "engine/report_service.h"
#include "engine/reports/report_pieces.h"

namespace {

constexpr double kTileGap = 8;

}  // namespace

QByteArray SiteDailyReport::build(const ReportLetterhead& letterhead, const SiteReport& report,
                                  const QStringList& photoFiles)
{
    const QString day = ReportService::dayText(report.day());
    // The same tile size is passed for reading here and for drawing below, so a change to
    // kPhotoTile affects both.
    const QList<QImage> photos = ReportService::readPhotos(photoFiles, kPhotoTile);

    ReportService::Frame frame;
    frame.closingLine = true;
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        QList<ReportPieces::KeyValue> facts;
        if (!report.weather.isEmpty()) {
            facts.append({QStringLiteral("Hava"), report.weather});
        }
        // Added without a condition, so `facts` is never empty; the names further down need a
        // non-empty crew list.
        facts.append({QStringLiteral("Çalışan sayısı"), QString::number(report.crewCount())});

        QList<PdfBlockPtr> body{
            std::make_shared<PdfText>(QStringLiteral("Proje Günlük Raporu"),
                                      PdfText::Style{20, true}),
            std::make_shared<PdfSpace>(8),
            ReportService::titleRow(
                report.siteName.isEmpty() ? QStringLiteral("Proje") : report.siteName, day, 15, 12),
            ReportPieces::divider(),
            ReportPieces::kvWrap(facts, 20, 4),
        };
        if (!report.crew.isEmpty()) {
            body.append(std::make_shared<PdfSpace>(6));
            body.append(ReportService::paragraph(QStringLiteral("Ekip: ") +
                                                 report.crew.join(QStringLiteral(", "))));
        }
        // Stands outside the crew condition, so the gap before the first text section is there
        // with or without a crew line.
        body.append(std::make_shared<PdfSpace>(14));
        // Appends straight to `body`, so the order of the calls below is the printing order. An
        // empty text returns before the title is added, which also saves its two gaps.
        const auto section = [&body](const QString& title, const QString& text) {
            if (text.isEmpty()) {
                return;
            }
            body.append(ReportService::sectionTitle(title));
            body.append(std::make_shared<PdfSpace>(4));
            body.append(ReportService::paragraph(text));
            body.append(std::make_shared<PdfSpace>(12));
        };
        section(QStringLiteral("Yapılan işler"), report.workDone);
        section(QStringLiteral("Not"), report.note);
        // Holds decoded images only, so a report whose photo files all fail to load gets no photo
        // title.
        if (!photos.isEmpty()) {
            QList<PdfBlockPtr> tiles;
            for (const QImage& photo : photos) {
                tiles.append(ReportService::photoTile(photo, kPhotoTile));
            }
            body.append(ReportService::sectionTitle(QStringLiteral("Fotoğraflar")));
            body.append(std::make_shared<PdfSpace>(6));
            body.append(std::make_shared<PdfWrap>(tiles, kTileGap, kTileGap));
        }
        return body;
    });
}
