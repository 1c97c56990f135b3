/*
 * Builds a one-page payslip from an attendance summary that already holds the counted days and the
 * computed pay. payRows makes the pay table and advanceLines the list of advances, both before the
 * page is laid out; the body then stacks attendance counts, pay table, advances and the net box.
 * The advance total and the net come from the summary while the lines come from `advances`, and
 * nothing here compares the two, so the caller must derive both from the same advances.
 */
#include "engine/reports/payslip_report.h"

#include <QDateTime>

#include "engine/attendance_calc.h"
#include "engine/pdf/pdf_fit_table.h"
#include "engine/pdf/pdf_row.h"
#include "engine/pdf/pdf_space.h"
#include "engine/pdf/pdf_text.h"
#include "engine/report_colors.h"
#include "engine/report_service.h"
#include "engine/reports/report_pieces.h"

namespace {

const QString kSeparator = QStringLiteral("  ·  ");

PdfBlockPtr text(const QString& content, PdfText::Style style)
{
    return std::make_shared<PdfText>(content, style);
}

QString count(const AttendanceSummary& summary, AttendanceStatus status)
{
    return QString::number(summary.count(status));
}

// The label is the flexible child and the amount keeps its natural width, so the amount stands at
// the right edge and the label takes the space that is left.
PdfBlockPtr netBox(double net)
{
    const PdfBlockPtr row = std::make_shared<PdfRow>(
        QList<PdfRow::Child>{
            PdfRow::flex(text(QStringLiteral("NET ÖDENECEK"), {16, true})),
            PdfRow::natural(
                text(ReportService::money(net), {18, true, ReportColors::kGreen, Qt::AlignRight})),
        },
        8);
    return ReportService::totalBox(row, ReportColors::kLightGreen);
}

}  // namespace

QByteArray PayslipReport::build(const ReportLetterhead& letterhead, const Employee& person,
                                const AttendanceSummary& summary, const QList<Advance>& advances,
                                const QDate& month)
{
    // monthText needs a date with a time. Noon exists on every day, whereas midnight can be
    // skipped in time zones that change their clocks then.
    const QString monthText = ReportService::monthText(QDateTime(month, QTime(12, 0)));
    const QString overtime = ReportPieces::oneDecimal(summary.overtimeHours);
    PdfTable::Style tableStyle;
    tableStyle.padding = 6;
    // The 2 is the number of columns, label and value, which the rows of payRows have to match.
    const PdfBlockPtr payTable =
        std::make_shared<PdfFitTable>(2, payRows(person, summary), tableStyle);
    const QStringList advanceTexts = advanceLines(advances, month);

    ReportService::Frame frame;
    // With a single page nothing can flow on to a second one, so the length of the content has to
    // stay bounded; advanceLines does that for the one list that grows with the data.
    frame.singlePage = true;
    frame.margin = ReportService::kPayslipMargin;
    return ReportService::buildDocument(frame, letterhead, [&](const CompanyInfo&) {
        QList<PdfBlockPtr> body{
            ReportService::titleRow(QStringLiteral("Maaş Pusulası"), monthText, 22, 12),
            std::make_shared<PdfSpace>(4),
            text(person.fullName, {16, true}),
            ReportPieces::divider(),
            ReportService::sectionTitle(QStringLiteral("Puantaj Özeti")),
            std::make_shared<PdfSpace>(4),
            ReportPieces::kvWrap(
                {
                    {QStringLiteral("Tam gün"), count(summary, AttendanceStatus::tamGun)},
                    {QStringLiteral("Yarım gün"), count(summary, AttendanceStatus::yarimGun)},
                    {QStringLiteral("Gelmedi"), count(summary, AttendanceStatus::gelmedi)},
                    {QStringLiteral("İzinli"), count(summary, AttendanceStatus::izinli)},
                    {QStringLiteral("Raporlu"), count(summary, AttendanceStatus::raporlu)},
                    {QStringLiteral("Resmi tatil"), count(summary, AttendanceStatus::resmiTatil)},
                    {QStringLiteral("Hafta tatili"), count(summary, AttendanceStatus::haftaTatili)},
                    {QStringLiteral("Fazla mesai"), overtime + QStringLiteral(" saat")},
                },
                16, 4),
            std::make_shared<PdfSpace>(16),
            payTable,
            std::make_shared<PdfSpace>(8),
        };
        // Without advances the heading and its space are left out too, so no empty section
        // remains.
        if (!advanceTexts.isEmpty()) {
            body.append(ReportService::sectionTitle(QStringLiteral("Avanslar")));
            for (const QString& line : advanceTexts) {
                body.append(text(line, {10}));
            }
            body.append(std::make_shared<PdfSpace>(8));
        }
        // The net is taken from the summary and not worked out from the printed rows.
        body.append(netBox(summary.net()));
        return body;
    });
}

// A monthly salary above 0 decides the wording and the rate shown, even if a daily wage is set as
// well. Both variants give the same six rows. The amounts are read from the summary; only
// "Kazanılan" is added up here, so a wage of 10000 and overtime pay of 500 print 10500.
QList<PdfTableRow> PayslipReport::payRows(const Employee& person, const AttendanceSummary& summary)
{
    const bool salaried = person.monthlySalary > 0;
    // Both values go into one arg call, which fills %1 and %2 in a single pass and never searches
    // the inserted text for markers. For 7.5 hours the label begins "Fazla mesai (7,5 sa ×".
    const QString overtime = QStringLiteral("Fazla mesai (%1 sa × %2)")
                                 .arg(ReportPieces::oneDecimal(summary.overtimeHours),
                                      ReportService::money(AttendanceCalc::overtimeRate(person)));
    return {
        ReportService::payRow(
            QStringLiteral("Hak edilen yevmiye"),
            ReportPieces::oneDecimal(summary.earnedDays) + QStringLiteral(" gün")),
        ReportService::payRow(
            salaried ? QStringLiteral("Aylık maaş") : QStringLiteral("Günlük ücret"),
            ReportService::money(salaried ? person.monthlySalary : person.dailyWage)),
        ReportService::payRow(
            salaried ? QStringLiteral("Maaş karşılığı") : QStringLiteral("Yevmiye tutarı"),
            ReportService::money(summary.wage)),
        ReportService::payRow(overtime, ReportService::money(summary.overtimePay)),
        ReportService::payRow(QStringLiteral("Kazanılan"),
                              ReportService::money(summary.wage + summary.overtimePay), true),
        ReportService::payRow(QStringLiteral("Avans (−)"),
                              ReportService::money(summary.advanceTotal)),
    };
}

QStringList PayslipReport::advanceLines(const QList<Advance>& advances, const QDate& month)
{
    QStringList lines;
    // The gathering line takes up one of the 20 places, so one advance fewer is listed when there
    // are too many: 20 advances print as 20 lines, 21 print as 19 lines and one for the other 2.
    const qsizetype shown =
        advances.size() > kMaxAdvanceLines ? kMaxAdvanceLines - 1 : advances.size();
    for (qsizetype i = 0; i < shown; ++i) {
        const Advance& advance = advances.at(i);
        // The last two digits of ymd are the day: 20250305 % 100 = 5, padded to "05". Month and
        // year come from the `month` argument, so an advance from another month would print under
        // this one.
        QString line = QStringLiteral("  %1.%2.%3")
                           .arg(advance.ymd % 100, 2, 10, QLatin1Char('0'))
                           .arg(month.month(), 2, 10, QLatin1Char('0'))
                           .arg(month.year(), 4, 10, QLatin1Char('0'));
        line += kSeparator + ReportService::money(advance.amount);
        if (!advance.note.isEmpty()) {
            line += QStringLiteral("  (") + advance.note + QLatin1Char(')');
        }
        lines.append(line);
    }
    // Sums what the loop above left out, from index `shown` on, so the lines together still cover
    // every advance. With 25 advances the last line reads "… +6" and the sum of those six.
    if (shown < advances.size()) {
        double rest = 0;
        for (qsizetype i = shown; i < advances.size(); ++i) {
            rest += advances.at(i).amount;
        }
        lines.append(QStringLiteral("  … +%1").arg(advances.size() - shown) + kSeparator +
                     ReportService::money(rest));
    }
    return lines;
}
