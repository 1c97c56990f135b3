/*
 * Assembles PDF documents from shared building blocks. buildDocument is the centre: it loads the
 * fonts and the logo, stacks the banner, the caller's body and perhaps a closing line, sets the
 * header and footer, and renders the bytes. The other functions mostly return small blocks, cells
 * or formatted texts for the body builders and for the frame itself. No state is kept between
 * calls; all that a build needs comes in through its arguments or is read from files during it.
 */
#include "engine/report_service.h"

#include <QLocale>

#include "engine/pdf/pdf_box.h"
#include "engine/pdf/pdf_column.h"
#include "engine/pdf/pdf_document.h"
#include "engine/pdf/pdf_image.h"
#include "engine/pdf/pdf_row.h"
#include "engine/pdf/pdf_rule.h"
#include "engine/pdf/pdf_space.h"
#include "engine/pdf/pdf_text.h"
#include "engine/report_colors.h"
#include "engine/report_fonts.h"
#include "models/company_info.h"
#include "utils/photo_reader.h"
#include "utils/turkish_format.h"

namespace {

constexpr double kLogoBox = 46;
constexpr double kLogoGap = 12;
constexpr double kClosingGap = 16;

PdfBlockPtr text(const QString& content, PdfText::Style style)
{
    return std::make_shared<PdfText>(content, style);
}

// The colour is taken by value, so the caller's own stays opaque.
QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

// The shared shape of summaryBox and moneyBox: a bold value above a small label, both in the full
// colour, on a pale tint of that same colour.
PdfBlockPtr countedBox(const QString& value, double valueSize, const QString& label,
                       const QColor& color, double opacity, double sidePadding)
{
    const PdfBlockPtr content = std::make_shared<PdfColumn>(QList<PdfBlockPtr>{
        text(value, {valueSize, true, color, Qt::AlignHCenter}),
        text(label, {9, false, color, Qt::AlignHCenter}),
    });
    PdfBox::Style style;
    style.padding = QMarginsF(sidePadding, 10, sidePadding, 10);
    style.background = withOpacity(color, opacity);
    style.radius = 8;
    return std::make_shared<PdfBox>(content, style);
}

}  // namespace

QByteArray ReportService::buildDocument(const Frame& frame, const ReportLetterhead& letterhead,
                                        const BodyBuilder& body)
{
    // Must outlive the render call below, since its destructor unregisters the faces. It comes
    // first, so missing fonts end the build before any other work.
    const ReportFonts fonts;
    // A copy, because the letterhead is const and the logo bytes have to be added. The banner, the
    // body builder and the footer all receive this completed copy.
    CompanyInfo info = letterhead.company;
    info.logoBytes = CompanyInfo::readLogo(letterhead.logoFile);
    const QDateTime& buildTime = letterhead.builtAt;

    QList<PdfBlockPtr> blocks;
    // A firm with nothing to show gives null, which must not get into the block list.
    if (PdfBlockPtr banner = companyBanner(info)) {
        blocks.append(banner);
    }
    blocks.append(body(info));
    PdfDocument document;
    document.setMargin(frame.margin);
    if (!frame.pageTitle.isEmpty()) {
        document.setHeader(pageHeader(frame.pageTitle, buildTime, frame.pageTitleSize));
    }
    // A single page carries its closing line as the footer, whatever frame.closingLine says, and
    // shows the date without the time. Otherwise the line is the last block of the body, with date
    // and time, and the footer is left for page numbers.
    if (frame.singlePage) {
        const PdfBlockPtr closing = closingLine(dateText(buildTime));
        // The block is built once and shared by the callback, which ignores the page numbers it is
        // given.
        document.setFooter([closing](int, int) { return closing; });
    } else {
        if (frame.closingLine) {
            blocks.append(std::make_shared<PdfSpace>(kClosingGap));
            blocks.append(closingLine(dateTimeText(buildTime)));
        }
        // Built anew for each call, as the text depends on the page. The firm's data is captured
        // by value, so the callback does not depend on this function's variables.
        document.setFooter([info](int page, int count) { return footer(page, count, info); });
    }
    document.setBody(blocks);
    return document.render(fonts.faces());
}

PdfBlockPtr ReportService::companyBanner(const CompanyInfo& info)
{
    if (info.isEmpty()) {
        return nullptr;
    }
    QList<PdfRow::Child> row;
    // Without a logo the row has no fixed column, and the text starts at the left edge.
    if (info.logoBytes) {
        row.append(PdfRow::fixed(std::make_shared<PdfImage>(*info.logoBytes, kLogoBox, kLogoBox),
                                 kLogoBox));
    }
    const QString subtitle = info.subtitle();
    QList<PdfBlockPtr> lines;
    if (!info.name.isEmpty()) {
        lines.append(text(info.name, {17, true}));
    }
    if (!subtitle.isEmpty()) {
        lines.append(text(subtitle, {9, false, ReportColors::kGrey700}));
    }
    // With neither name nor subtitle no text column is added, leaving the logo alone above the
    // rule.
    if (!lines.isEmpty()) {
        row.append(PdfRow::flex(std::make_shared<PdfColumn>(lines)));
    }
    return std::make_shared<PdfColumn>(QList<PdfBlockPtr>{
        std::make_shared<PdfRow>(row, kLogoGap),
        std::make_shared<PdfSpace>(8),
        std::make_shared<PdfRule>(0.8, ReportColors::kGrey400),
        std::make_shared<PdfSpace>(12),
    });
}

QString ReportService::footerText(int page, int pageCount, const QString& companyName)
{
    // Without a firm name the program's own name stands in, so the separator never opens the line.
    const QString name = companyName.isEmpty() ? QStringLiteral("Orvanta") : companyName;
    return QStringLiteral("%1 · Sayfa %2/%3").arg(name).arg(page).arg(pageCount);
}

PdfBlockPtr ReportService::footer(int page, int pageCount, const CompanyInfo& info)
{
    return text(footerText(page, pageCount, info.name),
                {9, false, ReportColors::kGrey500, Qt::AlignRight});
}

PdfBlockPtr ReportService::closingLine(const QString& stamp)
{
    return text(QStringLiteral("Orvanta ile oluşturuldu · ") + stamp,
                {9, false, ReportColors::kGrey500});
}

// The right text takes its natural width and the left one gets the rest, less a gap of 8 points,
// so a long title cannot push the right text away.
PdfBlockPtr ReportService::titleRow(const QString& left, const QString& right, double leftSize,
                                    double rightSize)
{
    return std::make_shared<PdfRow>(
        QList<PdfRow::Child>{
            PdfRow::flex(text(left, {leftSize, true})),
            PdfRow::natural(text(right, {rightSize, false, Qt::black, Qt::AlignRight})),
        },
        8);
}

// The build time is set at 10 points whatever the size of the title.
PdfBlockPtr ReportService::pageHeader(const QString& title, const QDateTime& buildTime,
                                      double titleSize)
{
    return std::make_shared<PdfColumn>(QList<PdfBlockPtr>{
        titleRow(title, dateTimeText(buildTime), titleSize, 10),
        std::make_shared<PdfSpace>(4),
        std::make_shared<PdfRule>(0.8, ReportColors::kGrey400),
    });
}

PdfBlockPtr ReportService::sectionTitle(const QString& content)
{
    return text(content, {12, true});
}

PdfBlockPtr ReportService::paragraph(const QString& content)
{
    return text(content, {11});
}

PdfBlockPtr ReportService::kv(const QString& label, const QString& value)
{
    return text(label + QStringLiteral(": ") + value, {11});
}

PdfCell ReportService::cell(const QString& content, bool bold, const QColor& color)
{
    // An invalid colour, the default argument, means black.
    return PdfCell{content, bold, color.isValid() ? color : QColor(Qt::black)};
}

PdfTableRow ReportService::payRow(const QString& label, const QString& value, bool bold)
{
    PdfCell left = cell(label, bold);
    PdfCell right = cell(value, bold);
    // Set on the cells after the fact, because cell takes no size or alignment.
    left.size = right.size = 11;
    right.alignment = Qt::AlignRight;
    return PdfTableRow{{left, right}};
}

PdfBlockPtr ReportService::table(const QList<double>& columnWidths, const QList<PdfCell>& heading,
                                 const QList<QList<PdfCell>>& rows, const QColor& lineColor)
{
    // The heading is the first table row, so the result has one row even when there are no data
    // rows.
    QList<PdfTableRow> tableRows{PdfTableRow{heading, ReportColors::kGrey200, true}};
    for (const QList<PdfCell>& cells : rows) {
        tableRows.append(PdfTableRow{cells});
    }
    PdfTable::Style style;
    // An invalid colour here means the default grey, unlike in cell, where it means black.
    style.lineColor = lineColor.isValid() ? lineColor : ReportColors::kGrey400;
    return std::make_shared<PdfTable>(columnWidths, tableRows, style);
}

PdfBlockPtr ReportService::summaryBox(const QString& label, int count, const QColor& color)
{
    // A count is short and gets 22 points; moneyBox uses 14 because amounts run longer.
    return countedBox(QString::number(count), 22, label, color, 0.12, 16);
}

PdfBlockPtr ReportService::moneyBox(const QString& label, const QString& content,
                                    const QColor& color)
{
    return countedBox(content, 14, label, color, 0.10, 14);
}

PdfBlockPtr ReportService::boxRow(const QList<PdfBlockPtr>& boxes)
{
    QList<PdfRow::Child> children;
    for (const PdfBlockPtr& box : boxes) {
        // Flexible children divide the width among themselves, so the boxes need no widths of
        // their own.
        children.append(PdfRow::flex(box));
    }
    return std::make_shared<PdfRow>(children, 8);
}

PdfBlockPtr ReportService::totalBox(const PdfBlockPtr& content, const QColor& background)
{
    PdfBox::Style style;
    style.padding = QMarginsF(12, 12, 12, 12);
    style.background = background;
    style.radius = 8;
    return std::make_shared<PdfBox>(content, style);
}

QList<QImage> ReportService::readPhotos(const QStringList& files, double tileSize)
{
    // The tile's size on paper is turned into pixels once, as it is the same for each photo.
    const QSize pixels = PhotoReader::printPixels(QSizeF(tileSize, tileSize));
    QList<QImage> photos;
    for (const QString& path : files) {
        // A tile of a file that is no picture would print as an empty frame.
        QImage photo = PhotoReader::read(path, pixels, PhotoReader::Fit::Cover);
        // The result can be shorter than the file list, so an index into it does not identify a
        // file.
        if (!photo.isNull()) {
            photos.append(std::move(photo));
        }
    }
    return photos;
}

// The image covers the whole square and may lose its edges, so tiles stay equal whatever the
// photo's proportions. The size should match the tileSize given to readPhotos, which set the
// pixels read.
PdfBlockPtr ReportService::photoTile(const QImage& photo, double size)
{
    PdfBox::Style style;
    style.border = ReportColors::kGrey400;
    style.borderWidth = 0.5;
    style.width = size;
    style.height = size;
    return std::make_shared<PdfBox>(
        std::make_shared<PdfImage>(photo, size, size, PdfImage::Fit::Cover), style);
}

QString ReportService::money(double amount)
{
    return TurkishFormat::formatMoney(amount);
}

QString ReportService::dateText(const QDateTime& time)
{
    return TurkishFormat::formatDate(time);
}

QString ReportService::dateTimeText(const QDateTime& time)
{
    return TurkishFormat::formatDate(time) + QLatin1Char(' ') + TurkishFormat::formatTime(time);
}

QString ReportService::timeText(const QDateTime& time)
{
    return TurkishFormat::formatTime(time);
}

QString ReportService::dayText(const QDateTime& time)
{
    // The day is taken after conversion to local time, so a UTC time near midnight gets the local
    // date. The locale supplies the Turkish month and day names.
    return TurkishFormat::locale().toString(time.toLocalTime().date(),
                                            QStringLiteral("dd MMMM yyyy, dddd"));
}

QString ReportService::monthText(const QDateTime& time)
{
    // Converted to local time first for the same reason: a UTC time late on the last of a month
    // may already belong to the next.
    return TurkishFormat::locale().toString(time.toLocalTime().date(), QStringLiteral("MMMM yyyy"));
}
