/*
 * Builds quote and invoice reports as PDFs and reads them back to check what is printed. Each
 * report goes from ReportService through probe, which yields the page count, the text and, for one
 * test, a rendered page whose pixels are counted. The report tests share ReportTestEnvironment;
 * the last test checks the number formats of ReportPieces directly, without a PDF.
 */
#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include "engine/report_service.h"
#include "engine/reports/report_pieces.h"
#include "models/company_info.h"
#include "support/report_test_environment.h"

namespace {

// Built in local time and printed as a bare date, 03.06.2025; the hour doesn't show in the
// reports.
const qint64 kQuoteDay = QDateTime(QDate(2025, 6, 3), QTime(9, 0)).toMSecsSinceEpoch();

// The status is left as constructed, which the report prints as "Beklemede".
Teklif quote(double amount, const QString& note = {})
{
    Teklif t(4, amount, kQuoteDay);
    t.note = note;
    return t;
}

class TeklifFaturaReportTest : public ReportTestEnvironment {};

}  // namespace

TEST_F(TeklifFaturaReportTest, QuotePrintsItsLinesAndTheStoredAmountAsTheTotal)
{
    // Must be set before ReportLetterhead::current() is called below, since the name is expected
    // in both the heading and the footer.
    CompanyInfo::setName(QStringLiteral("Usta Elektrik"));
    Teklif t = quote(1000, QStringLiteral("Fiyatlara KDV dahil değildir."));
    t.validUntil = QDateTime(QDate(2025, 7, 3), QTime(0, 0)).toMSecsSinceEpoch();
    t.status = TeklifDurumu::kabulEdildi;
    // 3 × 2.50 gives 7.50 and 0.5 × 100 gives 50.00. Quantities print with a point and amounts
    // with a comma.
    const QList<TeklifKalemi> lines{
        TeklifKalemi(1, 1, QStringLiteral("Boya"), QStringLiteral("kg"), 3, 2.5),
        TeklifKalemi(1, 2, QStringLiteral("Kablo"), QStringLiteral("m"), 0.5, 100),
    };
    const PdfProbe report = probe(ReportService::buildTeklif(ReportLetterhead::current(), lines,
                                                             QStringLiteral("Ak Yapı"), t),
                                  QStringLiteral("teklif.pdf"));
    ASSERT_EQ(report.pageCount(), 1);
    const QStringList text = rows(report.layoutText());
    EXPECT_TRUE(hasRows(
        text, {
                  QStringLiteral("Usta Elektrik"),
                  QStringLiteral("Teklif 03.06.2025"),
                  QStringLiteral("Müşteri: Ak Yapı Durum: Kabul Edildi Geçerlilik: 03.07.2025"),
                  QStringLiteral("Açıklama Miktar Birim Birim Fiyat Tutar"),
                  QStringLiteral("Boya 3 kg ₺2,50 ₺7,50"),
                  QStringLiteral("Kablo 0.5 m ₺100,00 ₺50,00"),
                  // The lines add up to ₺57,50; the quote's own amount is the total.
                  QStringLiteral("GENEL TOPLAM: ₺1.000,00"),
                  QStringLiteral("Not"),
                  QStringLiteral("Fiyatlara KDV dahil değildir."),
                  QStringLiteral("Orvanta ile oluşturuldu · 15.06.2025 10:30"),
                  QStringLiteral("Usta Elektrik · Sayfa 1/1"),
              }));

    // The total box's light blue runs across the width.
    const QImage page = report.render(1);
    ASSERT_FALSE(page.isNull());
    // Counts the matching pixels of each row and keeps the best row. Gaps don't reset the count,
    // so text printed over the box lowers it without splitting it. The colour must match exactly,
    // which leaves out blended edge pixels. The limit of 500 depends on the size at which the page
    // is rendered.
    int widest = 0;
    for (int y = 0; y < page.height(); ++y) {
        int run = 0;
        for (int x = 0; x < page.width(); ++x) {
            run += page.pixelColor(x, y) == QColor(0xE3, 0xF2, 0xFD);
        }
        widest = std::max(widest, run);
    }
    EXPECT_GT(widest, 500);
}

// The absent parts are looked for as case-sensitive substrings of the whole text, so the
// customer's name and other printed words mustn't contain "Not" themselves.
TEST_F(TeklifFaturaReportTest, QuoteWithoutLinesPrintsNoTableNoteOrValidity)
{
    const PdfProbe report = probe(ReportService::buildTeklif(ReportLetterhead::current(), {},
                                                             QStringLiteral("Ak Yapı"), quote(250)),
                                  QStringLiteral("teklif_bos.pdf"));
    const QString text = report.text();
    EXPECT_FALSE(text.contains(QStringLiteral("Açıklama")));
    EXPECT_FALSE(text.contains(QStringLiteral("Geçerlilik")));
    EXPECT_FALSE(text.contains(QStringLiteral("Not")));
    EXPECT_TRUE(text.contains(QStringLiteral("Durum: Beklemede")));
    EXPECT_TRUE(text.contains(QStringLiteral("GENEL TOPLAM: ₺250,00")));
}

// 1000 - 1250 is printed as -₺250,00, with the sign before the currency. The remainder is not cut
// off at zero.
TEST_F(TeklifFaturaReportTest, InvoiceCollectedBeyondItsAmountLeavesANegativeRemainder)
{
    Fatura invoice(3, 1000, kQuoteDay);
    invoice.note = QStringLiteral("Hakediş 2");
    const PdfProbe report = probe(
        ReportService::buildFatura(ReportLetterhead::current(), invoice, QStringLiteral("Ak Yapı"),
                                   QStringLiteral("Okul Binası"), 1250),
        QStringLiteral("fatura.pdf"));
    ASSERT_EQ(report.pageCount(), 1);
    const QStringList text = rows(report.layoutText());
    EXPECT_TRUE(hasRows(text, {
                                  QStringLiteral("Fatura 03.06.2025"),
                                  QStringLiteral("Müşteri: Ak Yapı Proje: Okul Binası"),
                                  QStringLiteral("TUTAR: ₺1.000,00"),
                                  QStringLiteral("Tahsil edilen: ₺1.250,00"),
                                  QStringLiteral("Kalan: -₺250,00"),
                                  QStringLiteral("Hakediş 2"),
                                  QStringLiteral("Orvanta ile oluşturuldu · 15.06.2025 10:30"),
                              }));
}

// 1234.50 - 234.50 leaves exactly 1000. The note heading is looked for together with its line
// break, so a word that merely begins with "Not" doesn't count.
TEST_F(TeklifFaturaReportTest, InvoicePartlyCollected)
{
    const PdfProbe report =
        probe(ReportService::buildFatura(ReportLetterhead::current(), Fatura(3, 1234.5, kQuoteDay),
                                         QStringLiteral("Ak Yapı"), QStringLiteral("Okul"), 234.5),
              QStringLiteral("fatura_kismi.pdf"));
    const QString text = report.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Kalan: ₺1.000,00")));
    EXPECT_FALSE(text.contains(QStringLiteral("Not\n")));
}

TEST(ReportPieces, NumbersReadShortAndWhole)
{
    // shortNumber writes a point and as many digits as are needed to read back the same value,
    // hence the long result for 0.1 + 0.2.
    const std::pair<double, const char*> shortCases[] = {
        {3, "3"}, {0.5, "0.5"}, {2.25, "2.25"}, {0.1 + 0.2, "0.30000000000000004"}, {1500, "1500"}};
    for (const auto& [value, text] : shortCases) {
        EXPECT_EQ(ReportPieces::shortNumber(value), QString::fromLatin1(text)) << value;
    }
    // oneDecimal writes a comma and drops a zero decimal. 7.25 and 3.75 are exact in binary and
    // therefore true halves; 7.25 going to 7,3 shows that halves round up here, where rounding to
    // even would give 7,2.
    const std::pair<double, const char*> oneDecimalCases[] = {
        {0, "0"}, {2.5, "2,5"}, {22, "22"}, {7.25, "7,3"}, {3.75, "3,8"}};
    for (const auto& [value, text] : oneDecimalCases) {
        EXPECT_EQ(ReportPieces::oneDecimal(value), QString::fromLatin1(text)) << value;
    }
}
