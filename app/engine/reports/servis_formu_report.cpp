/*
 * Builds the PDF of one service request and returns its bytes. The photos, signature, head lines
 * and part rows are prepared first; the lambda given to ReportService::buildDocument then puts
 * them together as blocks in printing order. The helpers in the unnamed namespace build single
 * pieces of that body, and a section with nothing to show is left out together with its title and
 * spacing. Row texts come from rowFor and quantityText, while the sums are computed from the parts
 * themselves and not from the printed rows.
 */
#include "engine/reports/servis_formu_report.h"

#include <QDateTime>

#include <cmath>

#include "engine/pdf/pdf_box.h"
#include "engine/pdf/pdf_column.h"
#include "engine/pdf/pdf_image.h"
#include "engine/pdf/pdf_space.h"
#include "engine/pdf/pdf_text.h"
#include "engine/pdf/pdf_wrap.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"
#include "engine/reports/report_pieces.h"
#include "engine/servis_service.h"
#include "utils/photo_reader.h"

namespace {

// One entry for each column, in the order of the header cells in build and of the cells returned
// by rowFor. A column added to one of the three has to be added to the others at the same
// position.
const QList<double> kColumnShares{3, 1.2, 1.6, 1.6};
constexpr double kTileGap = 8;

// Gives five to seven lines: customer, device, priority, status and opening time are present for
// every request, technician and completion time only when their optionals hold a value. The order
// here is the order handed to the document head.
QList<ReportPieces::KeyValue> headLines(const QString& device, const QString& customer,
                                        const ServisTalebi& request,
                                        const std::optional<QString>& technician)
{
    QList<ReportPieces::KeyValue> lines{
        {QStringLiteral("Müşteri"), customer},
        {QStringLiteral("Cihaz"), device},
        {QStringLiteral("Öncelik"), servisOnceligiLabel(request.oncelik)},
        {QStringLiteral("Durum"), servisDurumuLabel(request.durum)},
    };
    if (technician) {
        lines.append({QStringLiteral("Teknisyen"), *technician});
    }
    lines.append(
        {QStringLiteral("Açılış"), ReportService::dateTimeText(request.olusturmaTarihi())});
    // The stored time is in milliseconds since the epoch, and fromMSecsSinceEpoch turns it into
    // the local time of the machine that builds the report.
    if (request.tamamlanmaTs) {
        lines.append(
            {QStringLiteral("Tamamlanma"),
             ReportService::dateTimeText(QDateTime::fromMSecsSinceEpoch(*request.tamamlanmaTs))});
    }
    return lines;
}

// Returns blocks and not one finished block, so that an empty checklist can return none: appending
// the result to the body then leaves neither a title nor a gap behind.
QList<PdfBlockPtr> checklistSection(const QList<ChecklistItem>& checklist)
{
    if (checklist.isEmpty()) {
        return {};
    }
    QList<PdfBlockPtr> blocks{ReportService::sectionTitle(QStringLiteral("Kontrol Listesi")),
                              std::make_shared<PdfSpace>(4)};
    for (const ChecklistItem& item : checklist) {
        const QString mark = item.done ? QStringLiteral("[X]") : QStringLiteral("[ ]");
        blocks.append(std::make_shared<PdfText>(mark + QStringLiteral("  ") + item.text,
                                                PdfText::Style{10.5}));
    }
    blocks.append(std::make_shared<PdfSpace>(12));
    return blocks;
}

// Both sums go through ServisService::computeTotal: with a labour fee of 0 it yields the parts
// subtotal, with the real fee the grand total. Two pieces at 50 and a fee of 30 print as 100, 30
// and 130.
PdfBlockPtr totals(const QList<ServisParcaKullanimi>& parts, double iscilikUcreti)
{
    const double partsTotal = ServisService::computeTotal(parts, 0);
    return ReportService::totalBox(
        std::make_shared<PdfColumn>(
            QList<PdfBlockPtr>{
                ReportService::kv(QStringLiteral("Parça toplamı"),
                                  ReportService::money(partsTotal)),
                ReportService::kv(QStringLiteral("İşçilik"), ReportService::money(iscilikUcreti)),
                std::make_shared<PdfSpace>(4),
                ReportPieces::grandTotal(QStringLiteral("GENEL TOPLAM: "),
                                         ServisService::computeTotal(parts, iscilikUcreti)),
            },
            0, PdfColumn::Kind::Stack),
        ReportColors::kLightBlue);
}

// A null image stands for both cases without a signature, no file given and a file that could not
// be read, and prints the grey sentence. Otherwise the box and the image inside it get the same
// width and height, so the frame keeps its size whatever the proportions of the signature.
PdfBlockPtr signature(const QImage& image)
{
    if (image.isNull()) {
        return std::make_shared<PdfText>(QStringLiteral("İmza alınmadı."),
                                         PdfText::Style{10, false, ReportColors::kGrey500});
    }
    PdfBox::Style style;
    style.border = ReportColors::kGrey400;
    style.borderWidth = 1;
    style.width = ServisFormuReport::kSignatureWidth;
    style.height = ServisFormuReport::kSignatureHeight;
    return std::make_shared<PdfBox>(
        std::make_shared<PdfImage>(image, ServisFormuReport::kSignatureWidth,
                                   ServisFormuReport::kSignatureHeight, PdfImage::Fit::Contain),
        style);
}

}  // namespace

QByteArray ServisFormuReport::build(const ReportLetterhead& letterhead, const QString& device,
                                    const QHash<qint64, StokMalzeme>& materials,
                                    const QString& customer,
                                    const QList<ServisParcaKullanimi>& parts,
                                    const ServisTalebi& request,
                                    const std::optional<QString>& technician,
                                    const QStringList& photoFiles, const QString& signatureFile)
{
    // Can hold fewer entries than `photoFiles`, since unreadable files are dropped. Code below
    // therefore tests and walks this list and never pairs it with the paths by position.
    const QList<QImage> photos = ReportService::readPhotos(photoFiles, kPhotoTile);
    // A signature that cannot be read is no signature.
    const QImage signatureImage =
        signatureFile.isEmpty()
            ? QImage()
            : PhotoReader::read(signatureFile, PhotoReader::printPixels(
                                                   QSizeF(kSignatureWidth, kSignatureHeight)));
    const QList<ReportPieces::KeyValue> head = headLines(device, customer, request, technician);
    QList<QList<PdfCell>> rows;
    // One row for each use of a part, in the order given. The same material used twice stays two
    // rows, as each use carries its own price.
    for (const ServisParcaKullanimi& part : parts) {
        rows.append(rowFor(part, materials));
    }

    ReportService::Frame frame;
    frame.closingLine = true;
    // The lambda captures the locals and parameters by reference, so it may run only while this
    // call to buildDocument lasts and must not be kept for later.
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        QList<PdfBlockPtr> body =
            ReportPieces::documentHead(QStringLiteral("Servis Formu"), request.servisNo(), head);
        // The closing gap sits inside the condition with the title, so a request without a
        // complaint leaves no empty stretch before the checklist.
        if (!request.sikayet.isEmpty()) {
            body.append({ReportService::sectionTitle(QStringLiteral("Şikayet / Arıza")),
                         std::make_shared<PdfSpace>(4), ReportService::paragraph(request.sikayet),
                         std::make_shared<PdfSpace>(12)});
        }
        body.append(checklistSection(request.checklist));
        // A service with labour alone skips the whole table, header cells included. The totals box
        // below still prints, with a parts subtotal of 0.
        if (!rows.isEmpty()) {
            body.append(ReportService::sectionTitle(QStringLiteral("Kullanılan Parçalar")));
            body.append(std::make_shared<PdfSpace>(6));
            body.append(ReportService::table(kColumnShares,
                                             {ReportService::cell(QStringLiteral("Malzeme")),
                                              ReportService::cell(QStringLiteral("Miktar")),
                                              ReportService::cell(QStringLiteral("Birim Fiyat")),
                                              ReportService::cell(QStringLiteral("Tutar"))},
                                             rows));
            body.append(std::make_shared<PdfSpace>(12));
        }
        body.append(totals(parts, request.iscilikUcreti));
        body.append(ReportPieces::noteSection(request.note));
        // Tests the decoded images, not the paths: when none of the files could be read, the title
        // and both gaps are left out too.
        if (!photos.isEmpty()) {
            QList<PdfBlockPtr> tiles;
            for (const QImage& photo : photos) {
                tiles.append(ReportService::photoTile(photo, kPhotoTile));
            }
            body.append({std::make_shared<PdfSpace>(14),
                         ReportService::sectionTitle(QStringLiteral("Fotoğraflar")),
                         std::make_shared<PdfSpace>(6),
                         std::make_shared<PdfWrap>(tiles, kTileGap, kTileGap)});
        }
        // The approval title moves to the next page with the signature, never left alone.
        body.append({std::make_shared<PdfSpace>(20),
                     std::make_shared<PdfColumn>(QList<PdfBlockPtr>{
                         ReportService::sectionTitle(QStringLiteral("Müşteri Onayı")),
                         std::make_shared<PdfSpace>(6), signature(signatureImage)})});
        return body;
    });
}

// The stock record supplies just the name and the unit. Quantity, unit price and line total come
// from the part itself, so the row keeps its figures when the material is gone from `materials`.
QList<PdfCell> ServisFormuReport::rowFor(const ServisParcaKullanimi& part,
                                         const QHash<qint64, StokMalzeme>& materials)
{
    const auto material = materials.constFind(part.malzemeId);
    // `material` may be dereferenced only when this is true; each use below tests `known` first.
    const bool known = material != materials.cend();
    QString quantity = quantityText(part.miktar);
    // With a unit "kg" the cell reads "3.0 kg"; for an unknown material or an empty unit it stays
    // "3.0", without a trailing space.
    if (known && !material->unit.isEmpty()) {
        quantity += QLatin1Char(' ') + material->unit;
    }
    return {ReportService::cell(known ? material->name : QStringLiteral("Malzeme")),
            ReportService::cell(quantity),
            ReportService::cell(ReportService::money(part.birimFiyat)),
            ReportService::cell(ReportService::money(part.lineTotal()))};
}

QString ServisFormuReport::quantityText(double miktar)
{
    const QString text = ReportPieces::shortNumber(miktar);
    // Only a finite number written with neither point nor exponent gets ".0": "3" becomes "3.0"
    // and "1.5" stays. Without the other tests an infinite value or a text such as "1e+20" would
    // get a meaningless ending.
    const bool whole = std::isfinite(miktar) && !text.contains(QLatin1Char('.')) &&
                       !text.contains(QLatin1Char('e'));
    return whole ? text + QStringLiteral(".0") : text;
}
