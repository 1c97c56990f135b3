/*
 * Builds whole PDFs through ReportService::buildDocument and reads them back with PdfProbe as
 * text, page counts, font lists and pixels. The tests cover how long tables, paragraphs and rows
 * are split over pages, what the header, footer and closing line say, and which builds must fail
 * with AppError. BannerTest stops earlier: it lays the company banner out and looks at the items,
 * with no PDF made. Company data and font folders are set through static calls, so a test has to
 * set them before it builds its document.
 */
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include "engine/pdf/pdf_context.h"
#include "engine/pdf/pdf_image.h"
#include "engine/pdf/pdf_row.h"
#include "engine/report_colors.h"
#include "engine/report_fonts.h"
#include "engine/report_service.h"
#include "models/company_info.h"
#include "support/pdf_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

// Encodes a picture of one colour in memory. The buffer has to be open for writing before save()
// can put the encoded bytes into it.
QByteArray imageBytes(const QSize& size, Qt::GlobalColor color, const char* format = "PNG")
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class ReportFrameTest : public TestEnvironment {
protected:
    void TearDown() override
    {
        // The font folders are set by a static call in MissingFontFailsTheBuild. Without this
        // reset the override would outlast that test and reach the next ones in the same process.
        ReportFonts::setSearchDirsForTesting(std::nullopt);
        TestEnvironment::TearDown();
    }

    void storeLogo(const QByteArray& bytes)
    {
        const QString path = QDir(homeDir()).filePath(QStringLiteral("logo.png"));
        QFile file(path);
        // A failed ASSERT leaves only this helper, not the test that called it, which would then
        // go on without a logo.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed before the path is handed on, so that the bytes are on disk for whoever reads the
        // logo.
        file.close();
        CompanyInfo::setLogo(path);
    }

    // Today's identity, built at a known moment.
    ReportLetterhead letterheadAtBuildTime() const
    {
        ReportLetterhead letterhead = ReportLetterhead::current();
        letterhead.builtAt = m_buildTime;
        return letterhead;
    }

    // Day and month differ, and the hour is past noon, so a swapped date or a 12-hour clock would
    // show in the expected "05.03.2025 14:07".
    const QDateTime m_buildTime{QDate(2025, 3, 5), QTime(14, 7)};
};

}  // namespace

TEST_F(ReportFrameTest, TableOverThreePagesKeepsHeadingOnceAndNumbersEveryPage)
{
    storeLogo(imageBytes(QSize(60, 30), Qt::red));
    QList<QList<PdfCell>> rows;
    // Ninety rows are enough for three pages. The amounts run from -75 to -75 × 90 = -6750, and
    // the last one is looked for below as "-₺6.750,00", which proves the sign, the grouping and
    // the end of the table together.
    for (int i = 1; i <= 90; ++i) {
        rows.append(
            {ReportService::cell(QString::number(i)),
             ReportService::cell(QStringLiteral("Kalem %1").arg(i)),
             ReportService::cell(ReportService::money(-75.0 * i), false, ReportColors::kRed)});
    }
    // Replaces the amount of the fifth row with letters outside Latin-1, which come back from the
    // PDF only if the font has them and the text stays extractable.
    rows[4][2] = ReportService::cell(QStringLiteral("ğşİ₺"), true);
    ReportService::Frame frame;
    frame.pageTitle = QStringLiteral("Kasa: Merkez");
    frame.pageTitleSize = 18;
    frame.closingLine = true;
    const QByteArray pdf =
        ReportService::buildDocument(frame, letterheadAtBuildTime(), [&](const CompanyInfo&) {
            return QList<PdfBlockPtr>{
                ReportService::table({1, 4, 2},
                                     {ReportService::cell(QStringLiteral("Sıra")),
                                      ReportService::cell(QStringLiteral("Açıklama")),
                                      ReportService::cell(QStringLiteral("Tutar"))},
                                     rows)};
        });
    const PdfProbe report(pdf, homeDir(), QStringLiteral("uc_sayfa.pdf"));

    ASSERT_EQ(report.pageCount(), 3);
    const QString all = report.text();
    // The column heading is not repeated on pages 2 and 3, while the page title is printed on each
    // of the three.
    EXPECT_EQ(all.count(QStringLiteral("Açıklama")), 1);
    EXPECT_EQ(all.count(QStringLiteral("Kasa: Merkez")), 3);
    // Once on each of the three pages and once more in the closing line.
    EXPECT_EQ(all.count(QStringLiteral("05.03.2025 14:07")), 4);
    EXPECT_TRUE(all.contains(QStringLiteral("ğşİ₺")));
    EXPECT_TRUE(all.contains(QStringLiteral("-₺6.750,00")));
    EXPECT_TRUE(PdfProbe::runTool(QStringLiteral("pdfinfo"), {report.path()})
                    .contains(QStringLiteral("Page size:       595.28 x 841.89 pts (A4)")));
    // The word boundaries keep "Kalem 1" from also matching "Kalem 10" to "Kalem 19", which would
    // give 11 hits instead of 1. A count of exactly one shows that no row is lost or printed twice
    // at a page break.
    for (int i = 1; i <= 90; ++i) {
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("\\bKalem %1\\b").arg(i))), 1) << i;
    }
    // No company name is set here, only a logo, so the footer falls back to "Orvanta".
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(report.text(page).contains(QStringLiteral("Orvanta · Sayfa %1/3").arg(page)))
            << page;
    }
    EXPECT_TRUE(
        report.text(3).contains(QStringLiteral("Orvanta ile oluşturuldu · 05.03.2025 14:07")));

    const QString fonts = PdfProbe::runTool(QStringLiteral("pdffonts"), {report.path()});
    // pdffonts starts with a line of column names and a line of dashes; both are skipped.
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty());
    for (const QString& line : lines) {
        const QStringList columns = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // name, type words, encoding, emb, sub, uni, object id, generation
        ASSERT_GE(columns.size(), 7);
        // Counted from the end, because the type can be several words and shifts the columns after
        // it. Going back from the generation, the fifth is "emb", so each font listed has to be
        // embedded in the file.
        EXPECT_EQ(columns.at(columns.size() - 5), QStringLiteral("yes")) << line.toStdString();
    }
    EXPECT_TRUE(fonts.contains(QStringLiteral("Bold")));
    EXPECT_TRUE(fonts.contains(QStringLiteral("DejaVuSans")));

    // Page 1 drawn: the red logo in its 46-point box at the top left, under the page header.
    const QImage page = report.render(1);
    ASSERT_FALSE(page.isNull());
    // 595.28 points wide: the last column is partly on the page.
    EXPECT_EQ(page.size(), QSize(596, 842));
    // Limits instead of the exact colour, since scaling and smoothing blend the edge of the logo
    // with the page.
    const auto isRed = [](const QColor& pixel) {
        return pixel.red() > 200 && pixel.green() < 60 && pixel.blue() < 60;
    };
    const int red = PdfProbe::countPixels(page, QRect(28, 28, 46, 132), isRed);
    // 46 × 23 points of logo, give or take the edges.
    EXPECT_GT(red, 900);
    // Whole, the 60 × 30 logo covers 46 × 23 = 1058 points. The upper limit of 1150 leaves two
    // more rows of pixels, far less than a logo stretched to fill a 46 × 46 box would take.
    EXPECT_LE(red, 46 * 25);
    // The strip to the right of the logo, from x = 80 to 560, has no red at all, so the logo does
    // not run out of its column.
    EXPECT_EQ(PdfProbe::countPixels(page, QRect(80, 28, 480, 132), isRed), 0);
}

TEST_F(ReportFrameTest, ParagraphLongerThanAPageGoesOnOverTwoPages)
{
    QStringList lines;
    for (int i = 1; i <= 90; ++i) {
        // Padded to three digits so that no line is part of another: plain "Not satırı 1" would
        // also be found in "Not satırı 10", and the count of one below would fail.
        lines.append(QStringLiteral("Not satırı %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    ReportService::Frame frame;
    const QByteArray pdf =
        ReportService::buildDocument(frame, letterheadAtBuildTime(), [&](const CompanyInfo&) {
            return QList<PdfBlockPtr>{ReportService::sectionTitle(QStringLiteral("Notlar")),
                                      ReportService::paragraph(lines.join(QLatin1Char('\n')))};
        });
    const PdfProbe report(pdf, homeDir(), QStringLiteral("paragraf.pdf"));
    ASSERT_EQ(report.pageCount(), 2);
    const QString all = report.text();
    for (const QString& line : lines) {
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
    }
    EXPECT_TRUE(report.text(2).contains(QStringLiteral("Orvanta · Sayfa 2/2")));
    // Together with the count of one for each line, this shows that the rest of the text moved on
    // to page 2 and was not dropped.
    EXPECT_TRUE(report.text(2).contains(lines.last()));
}

TEST_F(ReportFrameTest, TableRowTallerThanAPageIsCutBetweenItsLines)
{
    // A single cell of 150 lines cannot fit on one page, so the row itself has to be cut. The
    // numbers are padded to keep each line unique in the text.
    QStringList note;
    for (int i = 1; i <= 150; ++i) {
        note.append(QStringLiteral("N%1").arg(i, 3, 10, QLatin1Char('0')));
    }
    // Set before ReportLetterhead::current() is called below, since the footer is expected to
    // carry this name.
    CompanyInfo::setName(QStringLiteral("ABC Ltd. Şti."));
    const QByteArray pdf =
        ReportService::buildDocument({}, ReportLetterhead::current(), [&](const CompanyInfo&) {
            return QList<PdfBlockPtr>{
                ReportService::table({1, 3},
                                     {ReportService::cell(QStringLiteral("Saat")),
                                      ReportService::cell(QStringLiteral("Not"))},
                                     {{ReportService::cell(QStringLiteral("09:00")),
                                       ReportService::cell(note.join(QLatin1Char('\n')))},
                                      {ReportService::cell(QStringLiteral("10:00")),
                                       ReportService::cell(QStringLiteral("Son"))}})};
        });
    const PdfProbe report(pdf, homeDir(), QStringLiteral("uzun_satir.pdf"));
    const int pages = report.pageCount();
    // Only a lower limit: the exact number depends on line heights, so the checks below use the
    // real page count.
    EXPECT_GE(pages, 3);
    const QString all = report.text();
    for (const QString& line : note) {
        EXPECT_EQ(all.count(line), 1) << line.toStdString();
    }
    // The row after the cut one still follows it, on the last page.
    EXPECT_TRUE(report.text(pages).contains(QStringLiteral("Son")));
    // arg() fills both %1 marks with the same number, so a report of four pages would have to end
    // in "Sayfa 4/4".
    EXPECT_TRUE(
        report.text(pages).contains(QStringLiteral("ABC Ltd. Şti. · Sayfa %1/%1").arg(pages)));
}

TEST_F(ReportFrameTest, BlockThatCannotBeCutAndIsTallerThanAPageFailsTheBuild)
{
    const QByteArray logo = imageBytes(QSize(10, 100), Qt::blue);
    EXPECT_THROW(ReportService::buildDocument(
                     {}, ReportLetterhead::current(),
                     [&](const CompanyInfo&) {
                         // An A4 page is about 842 points tall, so a 900-point image in a row fits
                         // on no page, not even an empty one. The build has to end in AppError
                         // instead of looking for room on page after page.
                         return QList<PdfBlockPtr>{std::make_shared<PdfRow>(QList<PdfRow::Child>{
                             PdfRow::fixed(std::make_shared<PdfImage>(logo, 80, 900), 80)})};
                     }),
                 AppError);
}

TEST_F(ReportFrameTest, MissingFontFailsTheBuild)
{
    // Points the font search at the test's own folder, where this test puts no fonts. The builder
    // returns no blocks, so the error cannot come from the content.
    ReportFonts::setSearchDirsForTesting(QStringList{homeDir()});
    EXPECT_THROW(
        ReportService::buildDocument({}, ReportLetterhead::current(),
                                     [](const CompanyInfo&) { return QList<PdfBlockPtr>{}; }),
        AppError);
}

TEST_F(ReportFrameTest, EmptyIdentityGivesNoLetterheadAndOrvantaInTheFooter)
{
    const QByteArray pdf =
        ReportService::buildDocument({}, ReportLetterhead::current(), [](const CompanyInfo&) {
            return QList<PdfBlockPtr>{
                ReportService::kv(QStringLiteral("Tarih"), QStringLiteral("05.03.2025"))};
        });
    const PdfProbe report(pdf, homeDir(), QStringLiteral("bos.pdf"));
    EXPECT_EQ(report.pageCount(), 1);
    const QString text = report.text(1).trimmed();
    // The first block is also the first text on the page, which shows that nothing was printed
    // above it.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tarih: 05.03.2025"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Orvanta · Sayfa 1/1")));
}

namespace {

// One set of company data and the banner expected from it. The name becomes the last part of the
// test's name.
struct BannerCase {
    const char* name;
    QString companyName;
    QString address;
    QString phone;
    bool logo;
    // Each line of text with its size; empty when there is no letterhead at all.
    QList<std::pair<QString, int>> lines;
};

class BannerTest : public TestEnvironment, public ::testing::WithParamInterface<BannerCase> {};

}  // namespace

TEST_P(BannerTest, ShowsOnlyWhatIsFilledIn)
{
    const BannerCase& c = GetParam();
    CompanyInfo info;
    info.name = c.companyName;
    info.address = c.address;
    info.phone = c.phone;
    if (c.logo) {
        info.logoBytes = imageBytes(QSize(40, 20), Qt::red);
    }
    const PdfBlockPtr banner = ReportService::companyBanner(info);
    // With nothing filled in there is no banner at all: the result is a null pointer, not an empty
    // block. A logo alone is enough to get one, though it has no lines of text.
    if (c.lines.isEmpty() && !c.logo) {
        EXPECT_EQ(banner, nullptr);
        return;
    }
    ASSERT_NE(banner, nullptr);
    const ReportFonts fonts;
    // The tiny image only serves as the device for the layout. The width comes from the 539 passed
    // to layout(), as the length of the rule below confirms.
    QImage device(10, 10, QImage::Format_RGB32);
    const PdfContext context(fonts.faces(), &device);
    const PdfLayout layout = banner->layout(context, 539);

    QList<std::pair<QString, int>> lines;
    QList<QRectF> images;
    int rules = 0;
    for (const PdfItem& item : layout.items) {
        if (item.kind == PdfItem::Kind::Text) {
            lines.append({item.text, item.font.pixelSize()});
            // The company name, at size 17, is the only bold line; the subtitle at size 9 is not.
            EXPECT_EQ(item.font.bold(), item.font.pixelSize() == 17);
        } else if (item.kind == PdfItem::Kind::Image) {
            images.append(item.rect);
        } else if (item.kind == PdfItem::Kind::Line) {
            ++rules;
            EXPECT_EQ(item.color, ReportColors::kGrey400);
            EXPECT_DOUBLE_EQ(item.penWidth, 0.8);
            EXPECT_DOUBLE_EQ(item.line.length(), 539);
        }
    }
    EXPECT_EQ(lines, c.lines);
    // A single rule closes the banner whatever else it shows, even when it holds only a logo.
    EXPECT_EQ(rules, 1);
    // Has to be an ASSERT, because first() below must not be called on an empty list.
    ASSERT_EQ(images.size(), c.logo ? 1 : 0);
    if (c.logo) {
        // 40 × 20 scaled whole into the 46-point box: 46 × 23, centred in it.
        EXPECT_DOUBLE_EQ(images.first().width(), 46);
        EXPECT_DOUBLE_EQ(images.first().height(), 23);
        EXPECT_DOUBLE_EQ(images.first().left(), 0);
    }
}

// Address and phone share one line, joined by a middle dot. With only an address, as in
// LogoNameAndSubtitle, the line has no dot left hanging at its end.
INSTANTIATE_TEST_SUITE_P(
    Cases, BannerTest,
    ::testing::Values(
        BannerCase{"Nothing", {}, {}, {}, false, {}}, BannerCase{"LogoAlone", {}, {}, {}, true, {}},
        BannerCase{"NameAlone",
                   QStringLiteral("ABC Ltd. Şti."),
                   {},
                   {},
                   false,
                   {{QStringLiteral("ABC Ltd. Şti."), 17}}},
        BannerCase{"AddressAndPhoneWithoutName",
                   {},
                   QStringLiteral("Organize San. Bölgesi, Balıkesir"),
                   QStringLiteral("0532 000 00 00"),
                   false,
                   {{QStringLiteral("Organize San. Bölgesi, Balıkesir  ·  0532 000 00 00"), 9}}},
        BannerCase{"LogoNameAndSubtitle",
                   QStringLiteral("ABC"),
                   QStringLiteral("Balıkesir"),
                   {},
                   true,
                   {{QStringLiteral("ABC"), 17}, {QStringLiteral("Balıkesir"), 9}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportFormats, MoneyAndDatesReadTheTurkishWay)
{
    EXPECT_EQ(ReportService::money(1234.5), QStringLiteral("₺1.234,50"));
    // The minus sign goes before the currency sign, not between it and the digits.
    EXPECT_EQ(ReportService::money(-75), QStringLiteral("-₺75,00"));
    EXPECT_EQ(ReportService::money(0), QStringLiteral("₺0,00"));
    const QDateTime time(QDate(2025, 3, 5), QTime(14, 7));
    EXPECT_EQ(ReportService::dateText(time), QStringLiteral("05.03.2025"));
    EXPECT_EQ(ReportService::dateTimeText(time), QStringLiteral("05.03.2025 14:07"));
    EXPECT_EQ(ReportService::timeText(time), QStringLiteral("14:07"));
    EXPECT_EQ(ReportService::dayText(time), QStringLiteral("05 Mart 2025, Çarşamba"));
    EXPECT_EQ(ReportService::monthText(time), QStringLiteral("Mart 2025"));
    // An empty company name gives way to "Orvanta".
    EXPECT_EQ(ReportService::footerText(2, 5, QString()), QStringLiteral("Orvanta · Sayfa 2/5"));
}

TEST_F(ReportFrameTest, SinglePageEndsWithTheDatedClosingLineAndNoPageNumbers)
{
    ReportService::Frame frame;
    frame.singlePage = true;
    frame.margin = ReportService::kPayslipMargin;
    const QByteArray pdf =
        ReportService::buildDocument(frame, letterheadAtBuildTime(), [](const CompanyInfo&) {
            return QList<PdfBlockPtr>{ReportService::titleRow(QStringLiteral("Maaş Pusulası"),
                                                              QStringLiteral("Mart 2025"), 22, 12)};
        });
    const PdfProbe report(pdf, homeDir(), QStringLiteral("tek_sayfa.pdf"));
    EXPECT_EQ(report.pageCount(), 1);
    const QString text = report.text(1);
    // The line break right after the date shows that the closing line ends there, without the time
    // that the paged reports print.
    EXPECT_TRUE(text.contains(QStringLiteral("Orvanta ile oluşturuldu · 05.03.2025\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("Sayfa")));
    EXPECT_FALSE(text.contains(QStringLiteral("14:07")));
}
