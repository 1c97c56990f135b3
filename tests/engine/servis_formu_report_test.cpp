/*
 * Builds the service form with ReportService::buildServisFormu and checks the PDF by its text, its
 * rows and its coloured pixels. One test prints a request with everything filled in, and a
 * parameterised one prints a bare request with four states of the signature file. Photo and
 * signature are plain red and green pictures, so counting pixels of one colour tells how large
 * each was drawn. The last test checks the quantity format on its own, without a PDF.
 */
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include "engine/report_service.h"
#include "engine/reports/servis_formu_report.h"
#include "models/company_info.h"
#include "support/file_fixture.h"
#include "support/report_test_environment.h"

namespace {

// Takes the completion from the opening at 10:30 to 12:30 on the printed form.
constexpr qint64 kTwoHoursMs = 2 * 60 * 60 * 1000;

// Holds the sample data and colour checks shared by the full form and the signature cases, which
// derive from it.
class ServisFormuReportTest : public ReportTestEnvironment {
protected:
    // A picture of one colour, saved as PNG in the test's folder.
    QString image(const QString& name, const QSize& size, const QColor& color) const
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(color);
        const QString path = QDir(homeDir()).filePath(name);
        // An EXPECT, since ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    // A request with each optional section of the form filled in. Its id of 42 is printed padded
    // to six digits after the year, as SRV-2025-000042.
    ServisTalebi request() const
    {
        ServisTalebi r(7);
        r.id = 42;
        r.durum = ServisDurumu::tamamlandi;
        r.oncelik = ServisOnceligi::acil;
        r.sikayet = QStringLiteral("Kombi su akıtıyor.");
        // One ticked and one open item, to see both "[X]" and "[ ]" printed.
        r.checklist = {ChecklistItem(QStringLiteral("Basınç kontrolü"), true),
                       ChecklistItem(QStringLiteral("Conta değişimi"), false)};
        r.tamamlanmaTs = nowMs() + kTwoHoursMs;
        // Added to the parts for the grand total: 60 + 100 = 160.
        r.iscilikUcreti = 100;
        // The quote plays no part in the total.
        r.teklifTutari = 999;
        r.note = QStringLiteral("Müşteri yedek parçayı kendisi aldı.");
        // Paths on the office machine: never opened, the fetched files are passed apart.
        r.photos = {QStringLiteral("/ofis/servis/foto1.jpg")};
        r.imzaPath = QStringLiteral("/ofis/servis/imza.png");
        return r;
    }

    // Knows material 1 only. A part that uses any other id has no name or unit to print, so its
    // row falls back to the word "Malzeme" and a bare quantity.
    static QHash<qint64, StokMalzeme> materials()
    {
        StokMalzeme kablo(QStringLiteral("Kablo"));
        kablo.unit = QStringLiteral("m");
        return {{1, kablo}};
    }

    // Close limits around pure red, so that other colours on the form are not counted as photo.
    static bool isRed(const QColor& c) { return c.red() > 230 && c.green() < 30 && c.blue() < 30; }
    // The signature is drawn in (0, 128, 0), so green only has to be above 100 while red and blue
    // stay near zero.
    static bool isGreen(const QColor& c)
    {
        return c.green() > 100 && c.red() < 30 && c.blue() < 30;
    }
};

}  // namespace

TEST_F(ServisFormuReportTest, PrintsTheWholeRequestWithPartsTotalsPhotoAndSignature)
{
    // Set before ReportLetterhead::current() is called below; the name is expected both at the top
    // and in the footer.
    CompanyInfo::setName(QStringLiteral("Usta Teknik"));
    // Two rows of equal amount, 3 × 10 = 30 and 1.5 × 20 = 30, which makes the parts total 60. The
    // deleted material still counts in full.
    const QList<ServisParcaKullanimi> parts{
        ServisParcaKullanimi(42, 1, 3, 10),
        // Its material was deleted from stock since.
        ServisParcaKullanimi(42, 9, 1.5, 20),
    };
    const QString photo = image(QStringLiteral("foto.png"), QSize(60, 40), Qt::red);
    // Twice as wide as the 220 × 110 box is tall: it fits whole as 220 × 55.
    const QString signature = image(QStringLiteral("imza.png"), QSize(400, 100), QColor(0, 128, 0));
    const PdfProbe pdf = probe(
        ReportService::buildServisFormu(ReportLetterhead::current(), QStringLiteral("Kombi X200"),
                                        materials(), QStringLiteral("Ak Yapı"), parts, request(),
                                        QStringLiteral("Mehmet Usta"), {photo}, signature),
        QStringLiteral("servis.pdf"));

    // The closing line goes on to a second page; the approval keeps its signature beside it.
    ASSERT_EQ(pdf.pageCount(), 2);
    // The approval may land on either page, so its page is looked up by its title before the
    // signature is searched for there.
    const int approvalPage = pdf.text(1).contains(QStringLiteral("Müşteri Onayı")) ? 1 : 2;
    // Runs of blanks and line breaks become single spaces, so a label and its value match even if
    // the PDF text sets them apart.
    const QString text = pdf.text().simplified();
    for (const QString& expected : {
             QStringLiteral("Müşteri: Ak Yapı"),
             QStringLiteral("Cihaz: Kombi X200"),
             QStringLiteral("Öncelik: Acil"),
             QStringLiteral("Durum: Tamamlandı"),
             QStringLiteral("Teknisyen: Mehmet Usta"),
             QStringLiteral("Açılış: 15.06.2025 10:30"),
             QStringLiteral("Tamamlanma: 15.06.2025 12:30"),
         }) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n"
                                             << text.toStdString();
    }
    // The layout text keeps what stands side by side on one line, which lets a table row be
    // compared as a whole.
    const QStringList lines = rows(pdf.layoutText());
    EXPECT_TRUE(hasRows(lines, {
                                   QStringLiteral("Usta Teknik"),
                                   QStringLiteral("Servis Formu SRV-2025-000042"),
                                   QStringLiteral("Şikayet / Arıza"),
                                   QStringLiteral("Kombi su akıtıyor."),
                                   QStringLiteral("Kontrol Listesi"),
                                   QStringLiteral("[X] Basınç kontrolü"),
                                   QStringLiteral("[ ] Conta değişimi"),
                                   QStringLiteral("Kullanılan Parçalar"),
                                   QStringLiteral("Malzeme Miktar Birim Fiyat Tutar"),
                                   QStringLiteral("Kablo 3.0 m ₺10,00 ₺30,00"),
                                   QStringLiteral("Malzeme 1.5 ₺20,00 ₺30,00"),
                                   QStringLiteral("Parça toplamı: ₺60,00"),
                                   QStringLiteral("İşçilik: ₺100,00"),
                                   QStringLiteral("GENEL TOPLAM: ₺160,00"),
                                   QStringLiteral("Not"),
                                   QStringLiteral("Müşteri yedek parçayı kendisi aldı."),
                                   QStringLiteral("Fotoğraflar"),
                                   QStringLiteral("Müşteri Onayı"),
                                   QStringLiteral("Orvanta ile oluşturuldu · 15.06.2025 10:30"),
                                   QStringLiteral("Usta Teknik · Sayfa 1/2"),
                               }));
    EXPECT_FALSE(text.contains(QStringLiteral("İmza alınmadı.")));
    // The order of the sections: totals before the note, photos before the approval.
    EXPECT_LT(text.indexOf(QStringLiteral("GENEL TOPLAM")), text.indexOf(QStringLiteral("Not")));
    EXPECT_LT(text.indexOf(QStringLiteral("Fotoğraflar")),
              text.indexOf(QStringLiteral("Müşteri Onayı")));

    // One whole 150-point photo tile on the first page, and the signature kept in proportion
    // inside its frame under the approval title.
    const QImage first = pdf.render(1);
    const QImage approval = pdf.render(approvalPage);
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(approval.isNull());
    // The 60 × 40 photo is expected to fill its square tile. Fitted whole it would cover only 150
    // × 100 points, a ratio of about 0.67, and fail.
    EXPECT_NEAR(PdfProbe::countPixels(first, first.rect(), isRed) / (150.0 * 150.0), 1.0, 0.05);
    EXPECT_NEAR(PdfProbe::countPixels(approval, approval.rect(), isGreen) / (220.0 * 55.0), 1.0,
                0.08);
}

// One state of the signature file and what the form should make of it.
struct SignatureCase {
    const char* name;
    // What the signature file holds: a picture, bytes that are no picture, or nothing at all.
    enum class File { Picture, Garbage, Removed, None } file;
    // True when the signature should be drawn, false when the form should say "İmza alınmadı."
    // instead.
    bool signedForm;
};

class ServisFormuSignatureTest : public ServisFormuReportTest,
                                 public ::testing::WithParamInterface<SignatureCase> {};

// A bare request: no parts, checklist, complaint, note, photos, technician or completion.
TEST_P(ServisFormuSignatureTest, BareRequestPrintsTheTotalsAndTheApprovalOrItsAbsence)
{
    const SignatureCase& c = GetParam();
    // Left at its defaults apart from the id, which the form is expected to show as status
    // "Bekliyor" and priority "Normal".
    ServisTalebi bare(7);
    bare.id = 3;
    QString signature;
    const QString path = QDir(homeDir()).filePath(QStringLiteral("imza.png"));
    switch (c.file) {
    case SignatureCase::File::Picture:
        signature = image(QStringLiteral("imza.png"), QSize(100, 100), QColor(0, 128, 0));
        break;
    case SignatureCase::File::Garbage:
        // The file exists and can be read, but it does not decode as a picture.
        FileFixture::write(path, "imza değil");
        signature = path;
        break;
    case SignatureCase::File::Removed:
        signature = image(QStringLiteral("imza.png"), QSize(100, 100), QColor(0, 128, 0));
        // The path stays set while the file behind it is gone, unlike the None case, where no path
        // is passed at all.
        ASSERT_TRUE(QFile::remove(signature));
        break;
    case SignatureCase::File::None:
        break;
    }
    const PdfProbe pdf =
        probe(ReportService::buildServisFormu(
                  ReportLetterhead::current(), QStringLiteral("Cihaz yok"), {},
                  QStringLiteral("Ak Yapı"), {}, bare, std::nullopt, {}, signature),
              QStringLiteral("servis_%1.pdf").arg(QLatin1String(c.name)));

    const QString text = pdf.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Durum: Bekliyor")));
    EXPECT_TRUE(text.contains(QStringLiteral("Öncelik: Normal")));
    EXPECT_TRUE(hasRows(rows(pdf.layoutText()),
                        {
                            QStringLiteral("Servis Formu SRV-2025-000003"),
                            QStringLiteral("Parça toplamı: ₺0,00"),
                            QStringLiteral("İşçilik: ₺0,00"),
                            QStringLiteral("GENEL TOPLAM: ₺0,00"),
                            QStringLiteral("Müşteri Onayı"),
                            QStringLiteral("Orvanta ile oluşturuldu · 15.06.2025 10:30"),
                        }));
    // An empty section has to vanish together with its title. The search is case-sensitive and
    // looks for parts of words, so "Not" must not turn up anywhere in the text, not even inside a
    // longer word.
    for (const QString& missing :
         {QStringLiteral("Teknisyen"), QStringLiteral("Tamamlanma"), QStringLiteral("Şikayet"),
          QStringLiteral("Kontrol Listesi"), QStringLiteral("Kullanılan Parçalar"),
          QStringLiteral("Not"), QStringLiteral("Fotoğraflar")}) {
        EXPECT_FALSE(text.contains(missing)) << missing.toStdString();
    }
    // A missing, removed or unreadable signature gives the same notice, and the build still
    // succeeds.
    EXPECT_EQ(text.contains(QStringLiteral("İmza alınmadı.")), !c.signedForm);
    const QImage page = pdf.render(1);
    ASSERT_FALSE(page.isNull());
    // Unsigned forms are checked with the same ratio: expecting 0.0 within 0.08 allows fewer than
    // 970 green pixels out of 12100.
    const int green = PdfProbe::countPixels(page, page.rect(), isGreen);
    // A square signature fits whole as 110 × 110 in the middle of its box.
    EXPECT_NEAR(green / (110.0 * 110.0), c.signedForm ? 1.0 : 0.0, 0.08);
}

// The names end up in the test names, where GoogleTest takes only ASCII letters, digits and
// underscores, and in the names of the PDFs, such as servis_imzali.pdf.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServisFormuSignatureTest,
    ::testing::Values(SignatureCase{"imzali", SignatureCase::File::Picture, true},
                      SignatureCase{"bozuk", SignatureCase::File::Garbage, false},
                      SignatureCase{"silinmis", SignatureCase::File::Removed, false},
                      SignatureCase{"imzasiz", SignatureCase::File::None, false}),
    [](const ::testing::TestParamInfo<SignatureCase>& info) { return info.param.name; });

// Quantities use a decimal point and no grouping, unlike money: 1200 becomes "1200.0". Whole
// numbers gain ".0", and other values keep all the digits needed to read the same double back,
// which is why 0.1 + 0.2 is not rounded to "0.3".
TEST(ServisFormuQuantityTest, WritesAtLeastOneDecimalAfterAPoint)
{
    const QList<QPair<double, QString>> cases{
        {3, QStringLiteral("3.0")},       {2, QStringLiteral("2.0")},
        {1.5, QStringLiteral("1.5")},     {0.25, QStringLiteral("0.25")},
        {1200, QStringLiteral("1200.0")}, {0.1 + 0.2, QStringLiteral("0.30000000000000004")},
    };
    for (const auto& [miktar, expected] : cases) {
        EXPECT_EQ(ServisFormuReport::quantityText(miktar), expected) << miktar;
    }
}
