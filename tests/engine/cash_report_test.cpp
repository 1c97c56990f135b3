/*
 * Builds the cash book report as a PDF and checks its text and, in one test, its colours. The same
 * three entries serve most tests; what varies is the column list handed to
 * ReportService::buildCashReport, from none at all to a reordered template and one with everything
 * hidden. Text is compared line by line after rows has split the layout, while colours are counted
 * in the rendered page image. The title's 15.06.2025 10:30 is a present moment that the tests here
 * expect but do not set.
 */
#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include "engine/report_service.h"
#include "models/report_template.h"
#include "support/report_test_environment.h"

namespace {

CashEntry entry(const QDateTime& time, double amount, bool isIncome, const QString& note)
{
    CashEntry e(1, amount, isIncome, note);
    e.ts = time.toMSecsSinceEpoch();
    return e;
}

// Newest first, as the cash book lists them.
const QList<CashEntry> kEntries{
    entry(QDateTime(QDate(2025, 6, 14), QTime(16, 45)), 1000, true,
          QStringLiteral("Satış faturası")),
    entry(QDateTime(QDate(2025, 6, 13), QTime(9, 5)), 250, false, QStringLiteral("Yakıt")),
    entry(QDateTime(QDate(2025, 6, 12), QTime(8, 0)), 100, true, QStringLiteral("Hurda")),
};

class CashReportTest : public ReportTestEnvironment {};

}  // namespace

// The balance adds up down the page, not through time: 1000, then 1000 - 250 = 750, then 750 + 100
// = 850. The last row therefore equals the balance box, while the oldest entry carries the final
// figure.
TEST_F(CashReportTest, DefaultColumnsRunTheBalanceInTheGivenOrder)
{
    const PdfProbe report =
        probe(ReportService::buildCashReport(ReportLetterhead::current(),
                                             QStringLiteral("Merkez Kasa"), kEntries),
              QStringLiteral("kasa.pdf"));
    // The footer checked at the end reads "Sayfa 1/1", which holds only for a single page.
    ASSERT_EQ(report.pageCount(), 1);
    const QStringList lines = rows(report.layoutText());
    EXPECT_TRUE(hasRows(
        lines, {QStringLiteral("Kasa: Merkez Kasa 15.06.2025 10:30"),
                QStringLiteral("₺1.100,00 ₺250,00 ₺850,00"),
                QStringLiteral("Toplam Gelir Toplam Gider Bakiye"),
                QStringLiteral("Tarih Saat Tür Açıklama Tutar Bakiye"),
                QStringLiteral("14.06.2025 16:45 Gelir Satış faturası +₺1.000,00 ₺1.000,00"),
                QStringLiteral("13.06.2025 09:05 Gider Yakıt -₺250,00 ₺750,00"),
                QStringLiteral("12.06.2025 08:00 Gelir Hurda +₺100,00 ₺850,00")}));
    EXPECT_TRUE(report.text().contains(QStringLiteral("Orvanta · Sayfa 1/1")));
}

TEST_F(CashReportTest, TemplatePrintsItsVisibleColumnsInItsOrderWithItsLabels)
{
    // Hidden columns stand between visible ones, so the expected rows prove both the skipping and
    // the order. The "proje" column prints its heading, but the entries have no project and their
    // rows end after the amount.
    const QList<TemplateColumn> columns{
        {QStringLiteral("balance"), QStringLiteral("Kalan"), true},
        {QStringLiteral("note"), QStringLiteral("Ne için"), true},
        {QStringLiteral("date"), QStringLiteral("Tarih"), false},
        {QStringLiteral("amount"), QStringLiteral("Miktar"), true},
        {QStringLiteral("time"), QStringLiteral("Saat"), false},
        {QStringLiteral("type"), QStringLiteral("Tür"), false},
        {QStringLiteral("proje"), QStringLiteral("Proje"), true},
    };
    const PdfProbe report =
        probe(ReportService::buildCashReport(ReportLetterhead::current(), QStringLiteral("Banka"),
                                             kEntries, columns),
              QStringLiteral("kasa_sablon.pdf"));
    const QString layout = report.layoutText();
    const QStringList lines = rows(layout);
    EXPECT_TRUE(hasRows(lines, {QStringLiteral("Kalan Ne için Miktar Proje"),
                                QStringLiteral("₺1.000,00 Satış faturası +₺1.000,00"),
                                QStringLiteral("₺750,00 Yakıt -₺250,00"),
                                QStringLiteral("₺850,00 Hurda +₺100,00")}));
    // The entry's own date is looked for, not the report's, because the title still prints
    // 15.06.2025.
    for (const QString& hidden :
         {QStringLiteral("Tarih"), QStringLiteral("14.06.2025"), QStringLiteral("16:45")}) {
        EXPECT_FALSE(layout.contains(hidden)) << hidden.toStdString();
    }
    // "Gelir" only in the income box: the type column is hidden.
    EXPECT_EQ(layout.count(QStringLiteral("Gelir")), 1);

    // Below the boxes: the balance column, first, is black; the amount column, third, is green
    // for income and red for the expense.
    const QImage page = report.render(1);
    // A null image has no pixels to count, so the colour checks below would say nothing useful.
    ASSERT_FALSE(page.isNull());
    // Both rectangles are pixel areas of the page as render draws it with these four visible
    // columns. A change to the margins, column widths or render size moves the text away from
    // them.
    const QRect firstColumn(30, 140, 120, 120);
    const QRect thirdColumn(335, 140, 115, 120);
    // The limits leave out black, white and the greys of smoothed black text: a grey has equal
    // channels, so it cannot have green above 90 and red below 90 together.
    const auto green = [](const QColor& c) {
        return c.green() > 90 && c.red() < 90 && c.blue() < 90;
    };
    // White passes the first condition with red at 255 but fails the other two.
    const auto red = [](const QColor& c) {
        return c.red() > 200 && c.green() < 120 && c.blue() < 120;
    };
    // Neither count can be negative, so a sum of zero means that both colours are absent.
    EXPECT_EQ(PdfProbe::countPixels(page, firstColumn, green) +
                  PdfProbe::countPixels(page, firstColumn, red),
              0);
    EXPECT_GT(PdfProbe::countPixels(page, thirdColumn, green), 0);
    EXPECT_GT(PdfProbe::countPixels(page, thirdColumn, red), 0);
}

// These entries are listed oldest first. The balance runs 100, then 100 - 175.5 = -75.5, and the
// minus sign comes before the lira sign in the box as well as in the row. The expense box shows
// its 175,50 without a sign.
TEST_F(CashReportTest, ExpensesBeyondIncomeGiveANegativeBalance)
{
    const QList<CashEntry> entries{
        entry(QDateTime(QDate(2025, 6, 1), QTime(12, 0)), 100, true, QStringLiteral("Tahsilat")),
        entry(QDateTime(QDate(2025, 6, 2), QTime(12, 0)), 175.5, false, QStringLiteral("Kira")),
    };
    const PdfProbe report = probe(ReportService::buildCashReport(ReportLetterhead::current(),
                                                                 QStringLiteral("Kasa"), entries),
                                  QStringLiteral("kasa_eksi.pdf"));
    const QStringList lines = rows(report.layoutText());
    EXPECT_TRUE(lines.contains(QStringLiteral("₺100,00 ₺175,50 -₺75,50")));
    EXPECT_TRUE(lines.contains(QStringLiteral("02.06.2025 12:00 Gider Kira -₺175,50 -₺75,50")));
}

TEST_F(CashReportTest, AllColumnsHiddenLeavesTheBoxesWithoutATable)
{
    // Starts from the default list and hides each column, so the report receives a list that is
    // full but has nothing visible. That differs from passing no list, which prints the default
    // columns.
    QList<TemplateColumn> columns = ReportTemplate::defaultKasaColumns();
    for (TemplateColumn& column : columns) {
        column.visible = false;
    }
    const PdfProbe report =
        probe(ReportService::buildCashReport(ReportLetterhead::current(), QStringLiteral("Kasa"),
                                             kEntries, columns),
              QStringLiteral("kasa_sutunsuz.pdf"));
    // "Yakıt" is an entry's note and "Tarih" a column heading, so their absence shows that neither
    // rows nor a heading line were printed, while the income box remains.
    const QString text = report.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Toplam Gelir")));
    EXPECT_FALSE(text.contains(QStringLiteral("Yakıt")));
    EXPECT_FALSE(text.contains(QStringLiteral("Tarih")));
}
