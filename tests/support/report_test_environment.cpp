/*
 * Surrounds each test with a fixed clock and turns the text of a built PDF into lines that can be
 * compared. The clock is created after the base environment and removed before it, in mirrored
 * order.
 */
#include "support/report_test_environment.h"

const QDateTime ReportTestEnvironment::kNow(QDate(2025, 6, 15), QTime(10, 30));

void ReportTestEnvironment::SetUp()
{
    TestEnvironment::SetUp();
    m_clock.emplace(kNow);
}

void ReportTestEnvironment::TearDown()
{
    m_clock.reset();
    TestEnvironment::TearDown();
}

PdfProbe ReportTestEnvironment::probe(const QByteArray& pdf, const QString& name) const
{
    return PdfProbe(pdf, homeDir(), name);
}

::testing::AssertionResult ReportTestEnvironment::hasRows(const QStringList& rows,
                                                          const QStringList& expected)
{
    QStringList missing;
    // The order of the rows and repeated ones do not matter; an expected row must equal a whole
    // line, not a part of it.
    for (const QString& row : expected) {
        if (!rows.contains(row)) {
            missing.append(row);
        }
    }
    if (missing.isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "missing:\n"
           << missing.join(QLatin1Char('\n')).toStdString() << "\nin:\n"
           << rows.join(QLatin1Char('\n')).toStdString();
}

QStringList ReportTestEnvironment::rows(const QString& layoutText)
{
    QStringList lines;
    for (const QString& line : layoutText.split(QLatin1Char('\n'))) {
        // Trims the ends as well: "  Tarih    Saat " becomes "Tarih Saat". Blank lines stay in the
        // list as empty strings.
        lines.append(line.simplified());
    }
    return lines;
}
