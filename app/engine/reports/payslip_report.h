#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include "engine/pdf/pdf_table.h"
#include "engine/report_letterhead.h"
#include "models/advance.h"
#include "models/attendance_summary.h"
#include "models/employee.h"

// "Maaş Pusulası": one person's month on one page: attendance counts, the pay by monthly
// salary or by daily wage, overtime, advances and the net amount to pay.
class PayslipReport {
public:
    // Advance lines beyond this are gathered into one, so the payslip stays on one page.
    static constexpr int kMaxAdvanceLines = 20;

    static QByteArray build(const ReportLetterhead& letterhead, const Employee& person,
                            const AttendanceSummary& summary, const QList<Advance>& advances,
                            const QDate& month);

    static QList<PdfTableRow> payRows(const Employee& person, const AttendanceSummary& summary);
    // "  05.03.2025  ·  ₺500,00  (not)", the day taken from the advance in the payslip's month.
    static QStringList advanceLines(const QList<Advance>& advances, const QDate& month);
};
