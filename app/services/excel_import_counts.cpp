/*
 * Builds the Turkish summary sentences shown after an import from the counters; a count of zero is
 * printed too.
 */
#include "services/excel_import_counts.h"

QString ExcelImportCounts::employeesSummary() const
{
    return QStringLiteral("%1 yeni, %2 güncellendi, %3 atlandı")
        .arg(created)
        .arg(updated)
        .arg(skipped);
}

QString ExcelImportCounts::attendanceSummary() const
{
    return QStringLiteral("%1 puantaj kaydı işlendi, %2 atlandı").arg(processed).arg(skipped);
}
