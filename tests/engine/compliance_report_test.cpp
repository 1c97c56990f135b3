/*
 * Builds the compliance report as a PDF and reads it back to check its figures, tables, page
 * breaks and footers. Persons and documents are made in memory, rated by ComplianceEngine and
 * handed to ReportService as finished rows; the resulting bytes go into a probe that gives text,
 * laid-out lines and rendered pages. The fixture tracks two types after a reset, and the tests
 * expect dates worked out from a fixed time of 15.06.2025 10:30. Anything the report takes from
 * shared state, such as the company name and the tracked types, must therefore be set before
 * reportOf() is called.
 */
#include <QDateTime>
#include <QImage>

#include <gtest/gtest.h>

#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "engine/report_service.h"
#include "models/company_info.h"
#include "support/report_test_environment.h"

namespace {

constexpr qint64 kDay = 86400000;
const QString kPeriodic = QStringLiteral("Periyodik Muayene");
const QString kTraining = QStringLiteral("İSG Eğitimi");

Employee person(qint64 id, const QString& name)
{
    Employee e(name, QStringLiteral("calisan"));
    e.id = id;
    return e;
}

// The owner is required here, unlike the expiry: an empty expiry gives a row marked "Var" with a
// dash for its date.
DocumentRecord document(qint64 employeeId, const QString& type, std::optional<qint64> expiry)
{
    return DocumentRecord(QStringLiteral("belge"), QStringLiteral("belge.pdf"), type,
                          QStringLiteral("belge.pdf"), QString(), 1, std::nullopt, expiry,
                          employeeId);
}

// Rated here, where the catalogue lives, as the audit rates them before it hands the rows to
// the build.
QByteArray reportOf(const QList<Employee>& persons, const QList<DocumentRecord>& documents)
{
    // The letterhead is read at this moment, so a company name set after the call would not reach
    // the report.
    return ReportService::buildComplianceReport(ReportLetterhead::current(),
                                                ComplianceEngine::compute(persons, documents));
}

class ComplianceReportTest : public ReportTestEnvironment {
protected:
    // Resetting first clears any tracked flags, and the order of the two calls is the order of the
    // rows in each person's table.
    void SetUp() override
    {
        ReportTestEnvironment::SetUp();
        CategoryStore::resetToBuiltIns();
        track(kPeriodic);
        track(kTraining);
    }

    static void track(const QString& name)
    {
        // Works on a copy of each category; addOrUpdate is what makes the flag count for the
        // ratings.
        for (DocCategory category : CategoryStore::categories()) {
            if (category.name == name) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
            }
        }
    }

    // Set while the fixture is constructed, after its base class but before SetUp runs, so nowMs()
    // must already give the test's time by then.
    const qint64 m_now = nowMs();
};

}  // namespace

// Each person stands for a different outcome, so a figure in the wrong box or a row in the wrong
// section shows up in the text.
TEST_F(ComplianceReportTest, CountsTheProblemsAndRatesEveryTypeOfEveryPerson)
{
    CompanyInfo::setName(QStringLiteral("Yıldız İnşaat"));
    const QList<Employee> persons{
        person(1, QStringLiteral("Ali Kaya")), person(2, QStringLiteral("Veli Şahin")),
        person(3, QStringLiteral("Ayşe Demir")), person(4, QStringLiteral("Zeynep Ak"))};
    const QList<DocumentRecord> documents{
        // Ali: valid, and training missing.
        document(1, kPeriodic, m_now + 200 * kDay),
        // Veli: expired, and training present without expiry.
        document(2, kPeriodic, m_now - 3 * kDay),
        document(2, kTraining, std::nullopt),
        // Ayşe: two periodic documents; the later one, 10 days ahead, rates and dates it.
        document(3, kPeriodic, m_now - 40 * kDay),
        document(3, kPeriodic, m_now + 10 * kDay),
        document(3, kTraining, m_now + 100 * kDay),
        // Zeynep: all valid, still counted as a person.
        document(4, kPeriodic, m_now + 100 * kDay),
        document(4, kTraining, m_now + 100 * kDay),
    };
    const PdfProbe report = probe(reportOf(persons, documents), QStringLiteral("uyum.pdf"));

    ASSERT_EQ(report.pageCount(), 1);
    const QStringList lines = rows(report.layoutText());
    // Title and build time in the page header, the letterhead, then the four boxes.
    EXPECT_TRUE(lines.contains(QStringLiteral("İSG Uyum Raporu 15.06.2025 10:30")))
        << lines.join(QLatin1Char('\n')).toStdString();
    // The figures stand in the order of the labels below: one missing (Ali's training), one
    // expired (Veli), one expiring soon (Ayşe) and four persons.
    EXPECT_TRUE(lines.contains(QStringLiteral("1 1 1 4")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Eksik Süresi Doldu Yakında Doluyor Çalışan")));

    // The dates follow from 15.06.2025: 200 days on is 01.01.2026, 3 days back 12.06.2025, 10 days
    // on 25.06.2025 and 100 days on 23.09.2025.
    EXPECT_TRUE(hasRows(lines, {QStringLiteral("Belge Türü Durum Tarih"),
                                QStringLiteral("Periyodik Muayene Geçerli 01.01.2026"),
                                QStringLiteral("İSG Eğitimi EKSİK -"),
                                QStringLiteral("Periyodik Muayene Süresi doldu 12.06.2025"),
                                QStringLiteral("İSG Eğitimi Var -"),
                                QStringLiteral("Periyodik Muayene Yakında doluyor 25.06.2025"),
                                QStringLiteral("İSG Eğitimi Geçerli 23.09.2025")}));
    // One table heading per person, so Zeynep gets a section although she has no problem.
    EXPECT_EQ(lines.count(QStringLiteral("Belge Türü Durum Tarih")), 4);

    // Sections in the order of the persons.
    const QString text = report.text();
    // Starting at -1 lets a name at position 0 pass, while a name that is not found also gives -1
    // and fails the comparison.
    qsizetype last = -1;
    for (const Employee& e : persons) {
        const qsizetype at = text.indexOf(e.fullName);
        EXPECT_GT(at, last) << e.fullName.toStdString();
        last = at;
    }
    EXPECT_TRUE(text.contains(QStringLiteral("Yıldız İnşaat · Sayfa 1/1")));

    // The "Eksik" box's figure in red, near the top of the page.
    const QImage page = report.render(1);
    ASSERT_FALSE(page.isNull());
    // Counts reddish pixels inside a fixed area of the rendered page. Text extraction carries no
    // colour, so only the image can show it; a lower bound is used because smoothed glyph edges
    // may miss the thresholds.
    EXPECT_GT(PdfProbe::countPixels(page, QRect(28, 60, 142, 140),
                                    [](const QColor& pixel) {
                                        return pixel.red() > 200 && pixel.green() < 110 &&
                                               pixel.blue() < 100;
                                    }),
              20);
}

// An empty list still gives a readable page: the boxes show zeros and the footer has a name and
// page number although the test sets no company name.
TEST_F(ComplianceReportTest, NoPersonsGiveFourZeroBoxesAndNoSections)
{
    const PdfProbe report = probe(reportOf({}, {}), QStringLiteral("uyum_bos.pdf"));
    const QStringList lines = rows(report.layoutText());
    EXPECT_TRUE(lines.contains(QStringLiteral("0 0 0 0")));
    EXPECT_FALSE(report.text().contains(QStringLiteral("Belge Türü")));
    EXPECT_TRUE(report.text().contains(QStringLiteral("Orvanta · Sayfa 1/1")));
}

TEST_F(ComplianceReportTest, WithoutTrackedTypesEachSectionHoldsOnlyItsHeading)
{
    CategoryStore::resetToBuiltIns();
    const PdfProbe report =
        probe(reportOf({person(1, QStringLiteral("Ali")), person(2, QStringLiteral("Veli"))},
                       {document(1, kPeriodic, std::nullopt)}),
              QStringLiteral("uyum_turlersiz.pdf"));
    const QStringList lines = rows(report.layoutText());
    // Nothing is tracked, so nothing can be missing and only the number of persons is above zero.
    EXPECT_TRUE(lines.contains(QStringLiteral("0 0 0 2")));
    EXPECT_EQ(lines.count(QStringLiteral("Belge Türü Durum Tarih")), 2);
    // Ali's document has no expiry and would appear as "Var" if its type were still tracked.
    EXPECT_FALSE(report.text().contains(QStringLiteral("Var")));
}

TEST_F(ComplianceReportTest, ManyPersonsRunOverPagesWithoutSplittingATable)
{
    // Adds three types to the two from SetUp, which makes tables of five rows, tall enough for 30
    // persons to need several pages.
    for (const char* name : {"İşe Giriş Muayenesi", "KKD Zimmet", "Risk Değerlendirme"}) {
        track(QString::fromUtf8(name));
    }
    QList<Employee> persons;
    for (int i = 1; i <= 30; ++i) {
        // Pads the number to two digits, from "Kişi 01" to "Kişi 30".
        persons.append(person(i, QStringLiteral("Kişi %1").arg(i, 2, 10, QLatin1Char('0'))));
    }
    const PdfProbe report = probe(reportOf(persons, {}), QStringLiteral("uyum_uzun.pdf"));
    const int pages = report.pageCount();
    ASSERT_GE(pages, 3);
    const qsizetype types = CategoryStore::trackedNames().size();
    ASSERT_EQ(types, 5);
    qsizetype headings = 0;
    for (int page = 1; page <= pages; ++page) {
        // Without documents every row reads "EKSİK", so a page must hold exactly five of them per
        // table heading. A table cut after its third row would leave three on one page and two on
        // the next, and both pages would fail.
        const QString text = report.text(page);
        // Every table on the page brings all its rows along.
        EXPECT_EQ(text.count(QStringLiteral("EKSİK")),
                  text.count(QStringLiteral("Belge Türü")) * types)
            << page;
        EXPECT_TRUE(text.contains(QStringLiteral("İSG Uyum Raporu"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Orvanta · Sayfa %1/%2").arg(page).arg(pages)));
        headings += text.count(QStringLiteral("Belge Türü"));
    }
    // The sum over the pages also rules out a heading repeated after a page break or a person left
    // out.
    EXPECT_EQ(headings, 30);
    // The first box counts missing types, not persons: 30 persons times 5 types gives 150.
    EXPECT_TRUE(rows(report.layoutText(1)).contains(QStringLiteral("%1 0 0 30").arg(30 * types)));
}
