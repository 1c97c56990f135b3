/*
 * Builds payslips for one sample worker in March 2025 and checks the finished PDF by reading its
 * text rows back. Attendance entries and advances go through AttendanceCalc::forEmployee, and the
 * resulting summary goes with the same advances to ReportService::buildPayslip, whose output is
 * probed for page count, rows and pixels. A parametrised test covers daily and monthly pay, and
 * the single tests cover a slip without advances, a negative net and a list too long to print
 * whole.
 */
#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include "engine/attendance_calc.h"
#include "engine/report_service.h"
#include "engine/reports/payslip_report.h"
#include "models/company_info.h"
#include "support/report_test_environment.h"

namespace {

// A day inside the month, not its start: entries from the 1st to the 24th still count and the
// title reads Mart 2025.
const QDate kMonth(2025, 3, 10);

// The id 5 is repeated in the entries and advances below and has to match them. The cases set one
// of the two wages and leave the other at 0, which decides between daily and monthly pay.
Employee worker(double dailyWage, double monthlySalary)
{
    Employee e(QStringLiteral("Mehmet Yılmaz"), QStringLiteral("calisan"));
    e.id = 5;
    e.dailyWage = dailyWage;
    e.monthlySalary = monthlySalary;
    return e;
}

// Twenty full days, two half days, one absence, one day on leave, with overtime on two days.
QList<AttendanceEntry> march()
{
    QList<AttendanceEntry> entries;
    int day = 1;
    for (; day <= 20; ++day) {
        // 1.25 hours on each of the first two days make the 2.5 hours of overtime the slips show.
        entries.append({5, AttendanceEntry::ymdOf(2025, 3, day), AttendanceStatus::tamGun,
                        day <= 2 ? 1.25 : 0});
    }
    // The loop leaves day at 21, so these four entries fall on the 21st to the 24th. The rest of
    // the month has no entry at all.
    entries.append({5, AttendanceEntry::ymdOf(2025, 3, day++), AttendanceStatus::yarimGun});
    entries.append({5, AttendanceEntry::ymdOf(2025, 3, day++), AttendanceStatus::yarimGun});
    entries.append({5, AttendanceEntry::ymdOf(2025, 3, day++), AttendanceStatus::gelmedi});
    entries.append({5, AttendanceEntry::ymdOf(2025, 3, day++), AttendanceStatus::izinli});
    return entries;
}

// The name becomes both the gtest name and part of the PDF's file name, so keep it to letters and
// digits.
struct PayCase {
    const char* name;
    double dailyWage;
    double monthlySalary;
    // Rows of the pay table as read back, label and value.
    QStringList payRows;
    QString net;
};

// The parameter interface is added separately because the fixture already has a test base;
// TestWithParam would bring in a second one.
class PayslipTest : public ReportTestEnvironment, public ::testing::WithParamInterface<PayCase> {};

class PayslipReportTest : public ReportTestEnvironment {};

}  // namespace

TEST_P(PayslipTest, OnePageWithThePayRowsAdvancesAndNet)
{
    const PayCase& c = GetParam();
    const Employee person = worker(c.dailyWage, c.monthlySalary);
    const QList<Advance> advances{
        Advance(5, AttendanceEntry::ymdOf(2025, 3, 5), 500, QStringLiteral("Yakıt")),
        Advance(5, AttendanceEntry::ymdOf(2025, 3, 20), 250),
    };
    // The same advances go to the calculation and to the report, so that the listed lines and the
    // deducted total agree.
    const AttendanceSummary summary =
        AttendanceCalc::forEmployee(person, march(), advances, kMonth);
    const PdfProbe report = probe(
        ReportService::buildPayslip(ReportLetterhead::current(), person, summary, advances, kMonth),
        QStringLiteral("bordro_%1.pdf").arg(QString::fromUtf8(c.name)));

    ASSERT_EQ(report.pageCount(), 1);
    const QStringList lines = rows(report.layoutText());
    const QString all = lines.join(QLatin1Char('\n'));
    // An advance with a description shows it in brackets, one without ends at the amount. The
    // deduction is 500 + 250 = 750.
    QStringList expected{
        QStringLiteral("Maaş Pusulası Mart 2025"),
        QStringLiteral("Mehmet Yılmaz"),
        QStringLiteral("Puantaj Özeti"),
        QStringLiteral("Tam gün: 20 Yarım gün: 2 Gelmedi: 1 İzinli: 1 Raporlu: 0 Resmi tatil: 0 "
                       "Hafta tatili: 0"),
        QStringLiteral("Fazla mesai: 2,5 saat"),
        QStringLiteral("Avanslar"),
        QStringLiteral("05.03.2025 · ₺500,00 (Yakıt)"),
        QStringLiteral("20.03.2025 · ₺250,00"),
        QStringLiteral("Avans (−) ₺750,00"),
        QStringLiteral("NET ÖDENECEK ") + c.net,
        QStringLiteral("Orvanta ile oluşturuldu · 15.06.2025"),
    };
    expected.append(c.payRows);
    EXPECT_TRUE(hasRows(lines, expected));
    // A single page carries no page label, and the closing line gives the date without the time.
    EXPECT_FALSE(all.contains(QStringLiteral("Sayfa")));
    EXPECT_FALSE(all.contains(QStringLiteral("10:30")));
}

// Both cases deduct the 750 of advances: 22.500 − 750 = 21.750 and 29.500 − 750 = 28.750. The
// monthly wage gives a day's pay of 30.000 / 30 = 1000, hence the same overtime rate of 200. Half
// days lower the daily worker's pay but not the monthly one's.
INSTANTIATE_TEST_SUITE_P(
    Pay, PayslipTest,
    ::testing::Values(
        // 20 + 2 × 0.5 + 1 (on leave) days at ₺1.000; overtime 2.5 h × 1000 / 7.5 × 1.5 = ₺500.
        PayCase{
            "DailyWage",
            1000,
            0,
            {QStringLiteral("Hak edilen yevmiye 22 gün"), QStringLiteral("Günlük ücret ₺1.000,00"),
             QStringLiteral("Yevmiye tutarı ₺22.000,00"),
             QStringLiteral("Fazla mesai (2,5 sa × ₺200,00) ₺500,00"),
             QStringLiteral("Kazanılan ₺22.500,00")},
            QStringLiteral("₺21.750,00")},
        // A full month less the one absence: 29 of 30 days of ₺30.000.
        PayCase{
            "MonthlySalary",
            0,
            30000,
            {QStringLiteral("Hak edilen yevmiye 29 gün"), QStringLiteral("Aylık maaş ₺30.000,00"),
             QStringLiteral("Maaş karşılığı ₺29.000,00"),
             QStringLiteral("Fazla mesai (2,5 sa × ₺200,00) ₺500,00"),
             QStringLiteral("Kazanılan ₺29.500,00")},
            QStringLiteral("₺28.750,00")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PayslipReportTest, NoAdvancesAndNoOvertimeGiveNoAdvanceSectionAndNetEqualToEarned)
{
    const Employee person = worker(800, 0);
    // One full and one half day give 1.5 × 800 = 1200, and an hour of overtime is worth 800 / 7.5
    // × 1.5 = 160.
    const QList<AttendanceEntry> entries{
        {5, AttendanceEntry::ymdOf(2025, 3, 3), AttendanceStatus::tamGun},
        {5, AttendanceEntry::ymdOf(2025, 3, 4), AttendanceStatus::yarimGun},
    };
    const AttendanceSummary summary = AttendanceCalc::forEmployee(person, entries, {}, kMonth);
    const PdfProbe report =
        probe(ReportService::buildPayslip(ReportLetterhead::current(), person, summary, {}, kMonth),
              QStringLiteral("bordro_avanssiz.pdf"));
    const QStringList lines = rows(report.layoutText());
    const QString all = lines.join(QLatin1Char('\n'));
    EXPECT_FALSE(all.contains(QStringLiteral("Avanslar")));
    // Only the list of advances disappears; the overtime and deduction rows are still printed with
    // zero amounts.
    EXPECT_TRUE(
        hasRows(lines, {QStringLiteral("Hak edilen yevmiye 1,5 gün"),
                        QStringLiteral("Fazla mesai (0 sa × ₺160,00) ₺0,00"),
                        QStringLiteral("Kazanılan ₺1.200,00"), QStringLiteral("Avans (−) ₺0,00"),
                        QStringLiteral("NET ÖDENECEK ₺1.200,00")}));

    // However short the content, the closing line stands at the page's foot, in grey.
    const QImage page = report.render(1);
    // Stops here on a failed rendering, which would otherwise show up as a misplaced closing line.
    ASSERT_FALSE(page.isNull());
    // Rows are scanned downwards, so the last one holding a pixel darker than 230 remains. A blank
    // page leaves 0 and fails the first check below.
    int lowest = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (page.pixelColor(x, y).lightness() < 230) {
                lowest = y;
            }
        }
    }
    // The lowest mark must lie in rows 798 to 809: above 841 − 32 − 12 = 797 and no further than
    // 841 − 32 = 809.
    EXPECT_GT(lowest, 841 - 32 - 12);
    EXPECT_LE(lowest, 841 - 32);
}

TEST_F(PayslipReportTest, AdvancesBeyondTheEarningsGiveANegativeNet)
{
    const Employee person = worker(1000, 0);
    const QList<Advance> advances{Advance(5, AttendanceEntry::ymdOf(2025, 3, 1), 5000)};
    const QList<AttendanceEntry> entries{
        {5, AttendanceEntry::ymdOf(2025, 3, 3), AttendanceStatus::tamGun}};
    const AttendanceSummary summary =
        AttendanceCalc::forEmployee(person, entries, advances, kMonth);
    const PdfProbe report = probe(
        ReportService::buildPayslip(ReportLetterhead::current(), person, summary, advances, kMonth),
        QStringLiteral("bordro_eksi.pdf"));
    // 1000 earned less 5000 is −4000; the net is not cut off at zero, and the minus stands before
    // the currency sign.
    EXPECT_TRUE(rows(report.layoutText()).contains(QStringLiteral("NET ÖDENECEK -₺4.000,00")));
}

TEST_F(PayslipReportTest, ALongListOfAdvancesStaysOnOnePage)
{
    // Set before ReportLetterhead::current() is called below, so that the slip is built with long
    // company details as well as many advances.
    CompanyInfo::setName(QStringLiteral("Yıldız İnşaat Taahhüt Ltd. Şti."));
    CompanyInfo::setAddress(QStringLiteral("Organize Sanayi Bölgesi 3. Cadde No: 12, Balıkesir"));
    CompanyInfo::setPhone(QStringLiteral("0266 000 00 00"));
    const Employee person = worker(1000, 0);
    QList<Advance> advances;
    for (int day = 1; day <= 31; ++day) {
        // The shared description marks each printed advance, so counting it gives the number of
        // lines shown.
        advances.append(Advance(5, AttendanceEntry::ymdOf(2025, 3, day), 100,
                                QStringLiteral("Günlük harçlık")));
    }
    const AttendanceSummary summary =
        AttendanceCalc::forEmployee(person, march(), advances, kMonth);
    const PdfProbe report = probe(
        ReportService::buildPayslip(ReportLetterhead::current(), person, summary, advances, kMonth),
        QStringLiteral("bordro_uzun.pdf"));
    ASSERT_EQ(report.pageCount(), 1);
    const QStringList lines = rows(report.layoutText());
    const QString all = lines.join(QLatin1Char('\n'));
    // One of the allowed lines goes to the row that sums up the rest. With a limit of 10, for
    // example, nine advances would be listed and the last row would read +22 and ₺2.200,00.
    const int shown = PayslipReport::kMaxAdvanceLines - 1;
    EXPECT_EQ(all.count(QStringLiteral("(Günlük harçlık)")), shown);
    EXPECT_TRUE(lines.contains(QStringLiteral("… +%1 · %2")
                                   .arg(31 - shown)
                                   .arg(ReportService::money(100.0 * (31 - shown)))))
        << all.toStdString();
    // The deduction covers all 31 advances, 31 × 100, including those folded into the summary row.
    EXPECT_TRUE(lines.contains(QStringLiteral("Avans (−) ₺3.100,00")));
    EXPECT_TRUE(all.contains(QStringLiteral("NET ÖDENECEK")));
    EXPECT_TRUE(all.contains(QStringLiteral("Orvanta ile oluşturuldu · 15.06.2025")));
}
