/*
 * Builds the daily site report as a PDF and reads it back through its text rows and its rendered
 * pixels. Pictures of a single pure colour stand for photos, so that counting coloured pixels
 * shows how many tiles were printed and where. The photo files are written to the test's own
 * folder and passed to buildSiteReport apart from the report's data. Further tests check reading
 * and scaling the photos, leaving out empty sections and carrying photos over to a second page.
 */
#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/report_service.h"
#include "engine/reports/site_daily_report.h"
#include "models/company_info.h"
#include "support/file_fixture.h"
#include "support/report_test_environment.h"

namespace {

constexpr int kTile = int(SiteDailyReport::kPhotoTile);

class SiteReportTest : public ReportTestEnvironment {
protected:
    // A plain picture of one colour, saved as PNG in the test's folder.
    QString photo(const QString& name, const QColor& color) const
    {
        // The picture is wider than high, so it has to be cropped to fill a square tile
        // completely.
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(color);
        const QString path = QDir(homeDir()).filePath(name);
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a string.
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    SiteReport report() const
    {
        SiteReport r(QStringLiteral("Kuzey Blok Şantiyesi"), nowMs(), QStringLiteral("Güneşli"),
                     {QStringLiteral("Ali Kaya"), QStringLiteral("Veli Şahin"),
                      QStringLiteral("Ayşe Demir")},
                     QStringLiteral("Temel betonu döküldü."));
        r.note = QStringLiteral("Vinç yarın gelecek.");
        // Paths on the office machine: never opened, the fetched files are passed apart.
        r.photos = {QStringLiteral("/ofis/foto1.jpg"), QStringLiteral("/ofis/foto2.jpg")};
        return r;
    }

    // The pixels of one pure colour on the page, counted in tiles of 165 × 165 points.
    static double tilesOf(const QImage& page, const std::function<bool(const QColor&)>& match)
    {
        // Dividing by the area of one tile turns the pixel count into a number of tiles; this
        // holds because the page is rendered at one pixel per point.
        return PdfProbe::countPixels(page, page.rect(), match) / double(kTile * kTile);
    }

    // The colour tests leave some margin for blending during rendering, yet exclude one another,
    // black text and white paper.
    static bool isRed(const QColor& c) { return c.red() > 230 && c.green() < 30 && c.blue() < 30; }
    static bool isGreen(const QColor& c)
    {
        // The green bound is lower than the others because the test picture uses 128 and not 255
        // for green.
        return c.green() > 100 && c.red() < 30 && c.blue() < 30;
    }
    static bool isBlue(const QColor& c) { return c.blue() > 230 && c.red() < 30 && c.green() < 30; }
};

}  // namespace

TEST_F(SiteReportTest, PrintsTheDayTheCrewTheWorkAndOnlyTheReadablePhotos)
{
    CompanyInfo::setName(QStringLiteral("Yıldız İnşaat"));
    const QString garbage = QDir(homeDir()).filePath(QStringLiteral("bozuk.jpg"));
    FileFixture::write(garbage, "resim değil");
    // A missing file and an unreadable one stand between the good photos, so a gap left for either
    // would show up in the column distances measured below.
    const QStringList files{
        photo(QStringLiteral("kirmizi.png"), Qt::red),
        QDir(homeDir()).filePath(QStringLiteral("silinmis.jpg")),
        photo(QStringLiteral("yesil.png"), QColor(0, 128, 0)),
        garbage,
        photo(QStringLiteral("mavi.png"), Qt::blue),
    };
    const PdfProbe pdf =
        probe(ReportService::buildSiteReport(ReportLetterhead::current(), report(), files),
              QStringLiteral("santiye.pdf"));

    // Fatal, since the rows and the picture below are read on the understanding that everything
    // stands on one page.
    ASSERT_EQ(pdf.pageCount(), 1);
    const QStringList lines = rows(pdf.layoutText());
    EXPECT_TRUE(hasRows(lines, {
                                   QStringLiteral("Yıldız İnşaat"),
                                   QStringLiteral("Proje Günlük Raporu"),
                                   QStringLiteral("Kuzey Blok Şantiyesi 15 Haziran 2025, Pazar"),
                                   QStringLiteral("Hava: Güneşli Çalışan sayısı: 3"),
                                   QStringLiteral("Ekip: Ali Kaya, Veli Şahin, Ayşe Demir"),
                                   QStringLiteral("Yapılan işler"),
                                   QStringLiteral("Temel betonu döküldü."),
                                   QStringLiteral("Not"),
                                   QStringLiteral("Vinç yarın gelecek."),
                                   QStringLiteral("Fotoğraflar"),
                                   QStringLiteral("Orvanta ile oluşturuldu · 15.06.2025 10:30"),
                                   QStringLiteral("Yıldız İnşaat · Sayfa 1/1"),
                               }));
    const QString text = pdf.text();
    // indexOf gives -1 for a text that is not found, which would satisfy the comparison; the rows
    // checked above establish that the texts are there.
    EXPECT_LT(text.indexOf(QStringLiteral("Temel betonu")), text.indexOf(QStringLiteral("Not")));
    EXPECT_LT(text.indexOf(QStringLiteral("Vinç")), text.indexOf(QStringLiteral("Fotoğraflar")));

    // Three whole 165-point tiles side by side, in the order of the files.
    const QImage page = pdf.render(1);
    ASSERT_FALSE(page.isNull());
    // An area close to 1.0 shows that the photo fills its square: if the 60 × 40 picture were
    // fitted without cropping, it would cover about two thirds.
    EXPECT_NEAR(tilesOf(page, isRed), 1.0, 0.03);
    EXPECT_NEAR(tilesOf(page, isGreen), 1.0, 0.03);
    EXPECT_NEAR(tilesOf(page, isBlue), 1.0, 0.03);
    // Goes through the page column by column from the left, so the first hit is the left edge of
    // that colour wherever it lies vertically; -1 means the colour is not on the page.
    const auto firstColumn = [&](const std::function<bool(const QColor&)>& match) {
        for (int x = 0; x < page.width(); ++x) {
            for (int y = 0; y < page.height(); ++y) {
                if (match(page.pixelColor(x, y))) {
                    return x;
                }
            }
        }
        return -1;
    };
    const int red = firstColumn(isRed);
    // Neighbouring tiles start 165 + 8 = 173 points apart, so green lies 173 and blue 346 to the
    // right of red, give or take 2 pixels.
    EXPECT_NEAR(firstColumn(isGreen) - red, kTile + 8, 2);
    EXPECT_NEAR(firstColumn(isBlue) - red, 2 * (kTile + 8), 2);
}

TEST_F(SiteReportTest, ReadPhotosKeepsTheOrderAndLeavesOutWhatCannotBeRead)
{
    const QString folder = QDir(homeDir()).filePath(QStringLiteral("klasor"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString empty = QDir(homeDir()).filePath(QStringLiteral("bos.png"));
    FileFixture::write(empty, QByteArray());
    const QString blue = photo(QStringLiteral("mavi.png"), Qt::blue);
    const QString red = photo(QStringLiteral("kirmizi.png"), Qt::red);

    // A folder, a path that does not exist and an empty file are skipped without an empty image in
    // their place, so the result can be shorter than the input and its positions need not match
    // the paths.
    const QList<QImage> photos = ReportService::readPhotos(
        {blue, folder, QStringLiteral("/yok/boyle/bir/dosya.jpg"), empty, red}, kTile);
    ASSERT_EQ(photos.size(), 2);
    EXPECT_EQ(photos.at(0).pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(photos.at(1).pixelColor(0, 0), QColor(Qt::red));
}

// A phone's photo is read no larger than its tile prints (300 dpi), already cut to the square.
TEST_F(SiteReportTest, ReadPhotosScalesAPhoneShotToWhatItsTilePrints)
{
    QImage shot(4000, 3000, QImage::Format_RGB32);
    shot.fill(Qt::darkGreen);
    const QString path = QDir(homeDir()).filePath(QStringLiteral("telefon.jpg"));
    ASSERT_TRUE(shot.save(path, "JPEG", 80));

    const QList<QImage> photos = ReportService::readPhotos({path}, kTile);

    ASSERT_EQ(photos.size(), 1);
    // 165 points at 72 to the inch are 165 × 300 / 72 = 687.5 pixels, rounded up to 688; the 4000
    // × 3000 shot therefore comes back as 688 × 688.
    const int printed = int(std::ceil(kTile * 300.0 / 72.0));
    EXPECT_EQ(photos.first().size(), QSize(printed, printed));
}

struct SparseCase {
    const char* name;
    QString siteName;
    QString weather;
    QStringList crew;
    QString workDone;
    QString note;
    // When false, the file is deleted before the report is built, while its path is still passed
    // on.
    bool photoKept;
    QString titleRow;
    QString factsRow;
    // Texts that must not occur anywhere in the PDF, mainly the headings and labels of the empty
    // sections.
    QStringList absent;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second ::testing::Test base.
class SiteReportSparseTest : public SiteReportTest,
                             public ::testing::WithParamInterface<SparseCase> {};

TEST_P(SiteReportSparseTest, LeavesOutWhatIsEmpty)
{
    const SparseCase& c = GetParam();
    SiteReport r(c.siteName, nowMs(), c.weather, c.crew, c.workDone);
    r.note = c.note;
    QStringList files{photo(QStringLiteral("foto.png"), Qt::red)};
    if (!c.photoKept) {
        ASSERT_TRUE(QFile::remove(files.at(0)));
    }
    const PdfProbe pdf =
        probe(ReportService::buildSiteReport(ReportLetterhead::current(), r, files),
              QStringLiteral("santiye_%1.pdf").arg(QLatin1String(c.name)));

    const QStringList lines = rows(pdf.layoutText());
    EXPECT_TRUE(hasRows(lines, {c.titleRow, c.factsRow}));
    for (const QString& missing : c.absent) {
        EXPECT_FALSE(pdf.text().contains(missing)) << missing.toStdString();
    }
    // The photo heading depends on a photo that could be read, not on the number of paths: with
    // the file deleted the heading goes too.
    EXPECT_EQ(pdf.text().contains(QStringLiteral("Fotoğraflar")), c.photoKept);
}

// An empty site name is replaced by "Proje", and a missing weather takes its label with it, but
// the number of workers is printed even when it is 0. Crew, work and note each vanish together
// with their heading.
INSTANTIATE_TEST_SUITE_P(
    Cases, SiteReportSparseTest,
    ::testing::Values(SparseCase{"bos",
                                 QString(),
                                 QString(),
                                 {},
                                 QString(),
                                 QString(),
                                 false,
                                 QStringLiteral("Proje 15 Haziran 2025, Pazar"),
                                 QStringLiteral("Çalışan sayısı: 0"),
                                 {QStringLiteral("Hava"), QStringLiteral("Ekip"),
                                  QStringLiteral("Yapılan işler"), QStringLiteral("Not")}},
                      SparseCase{"havasiz",
                                 QStringLiteral("Liman"),
                                 QString(),
                                 {QStringLiteral("Ali")},
                                 QStringLiteral("Kazı"),
                                 QString(),
                                 true,
                                 QStringLiteral("Liman 15 Haziran 2025, Pazar"),
                                 QStringLiteral("Çalışan sayısı: 1"),
                                 {QStringLiteral("Hava"), QStringLiteral("Not")}},
                      SparseCase{"ekipsiz",
                                 QStringLiteral("Liman"),
                                 QStringLiteral("Yağmurlu"),
                                 {},
                                 QString(),
                                 QStringLiteral("Malzeme eksik"),
                                 true,
                                 QStringLiteral("Liman 15 Haziran 2025, Pazar"),
                                 QStringLiteral("Hava: Yağmurlu Çalışan sayısı: 0"),
                                 {QStringLiteral("Ekip"), QStringLiteral("Yapılan işler")}}),
    [](const ::testing::TestParamInfo<SparseCase>& info) { return info.param.name; });

TEST_F(SiteReportTest, TenPhotosTakeFourLinesAndTheLastGoesOnToTheNextPage)
{
    QStringList files;
    for (int i = 0; i < 10; ++i) {
        files.append(photo(QStringLiteral("foto%1.png").arg(i), Qt::red));
    }
    const PdfProbe pdf =
        probe(ReportService::buildSiteReport(ReportLetterhead::current(), report(), files),
              QStringLiteral("santiye_on.pdf"));

    ASSERT_EQ(pdf.pageCount(), 2);
    // Three tiles fit side by side, so ten photos make lines of 3, 3, 3 and 1. Three lines fit
    // under the text of the first page; the fourth moves on whole. The tolerance is wider here
    // because the edges of nine tiles add up.
    EXPECT_NEAR(tilesOf(pdf.render(1), isRed), 9.0, 0.2);
    EXPECT_NEAR(tilesOf(pdf.render(2), isRed), 1.0, 0.05);
    // No company name is set in this test, so the footer carries the program's own name.
    EXPECT_TRUE(pdf.text(2).contains(QStringLiteral("Orvanta · Sayfa 2/2")));
}
