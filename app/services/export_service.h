#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/attendance_summary.h"
#include "models/cash_entry.h"
#include "models/document_record.h"
#include "models/employee.h"

// Turns lists a screen already holds into files the user can pass on. Every export is written
// into the private temporary folder, as the files carry wages and personal papers, and
// returns the file's absolute path, from where a screen moves a CSV to the place the user
// chooses (saveExport); failures reach the caller as AppError.
//
// The CSV files: UTF-8 with a byte-order mark, ";" between cells, LF after every line, no
// quoting. Text cells are cleaned by cleanCell; dates and times are written as they are, and
// every number in the one form below, which a Turkish spreadsheet reads as a number.
class ExportService {
public:
    // The document summary "Orvanta_Ozet_<ms>.csv"; a document whose person has no name in
    // `names` is listed under "İsimsiz".
    static QString buildCsv(const QList<DocumentRecord>& documents,
                            const QHash<qint64, QString>& names);
    // "Kasa_<ms>.csv" with a running balance that starts at 0 with the first entry given.
    static QString buildCashCsv(const QList<CashEntry>& entries);
    // "<base name>_<ms>.csv" of the caller's own columns; a row is written with the cells it
    // has, however many headers there are.
    static QString buildGenericCsv(const QString& baseName, const QStringList& headers,
                                   const QList<QStringList>& rows);
    // "Puantaj_<yyyy>_<MM>.csv" for the month of `dayInMonth`; a second export of the same
    // month replaces the first.
    static QString buildAttendanceCsv(const QList<AttendanceSummary>& summaries,
                                      const QDate& dayInMonth);
    // "<person's name>_<ms>.zip" with every document whose file still exists, stored under
    // its file's name without folders; missing files are left out without notice. A name
    // that is already in the archive gets " (2)", " (3)"… before its extension, so that
    // unpacking keeps both files.
    static QString zipEmployeeDocs(const std::optional<Employee>& person,
                                   const QList<DocumentRecord>& documents);

    // ";" becomes ",", every line feed and carriage return a space; a text that a spreadsheet
    // would run as a formula (leading "=", "+", "-", "@", tab or double quote, and not a plain
    // number) gets a leading apostrophe.
    static QString cleanCell(const QString& text);
    // Each run of characters a Windows file name may not hold becomes one "_"; no trimming.
    static QString cleanFileName(const QString& name);
    // Every number of a CSV is written as a Turkish spreadsheet writes it: a decimal comma and
    // no grouping ("1234,56"), so that the file's ";" and the number's "," never meet a
    // thousands point a spreadsheet of another language would take for decimals.

    // A whole value without decimals (3, 1500), any other with one decimal (2,5, 1234,6).
    static QString shortNumber(double value);
    // An amount in lira as the screens round it (Money::kurus): two decimals, "-" in front when
    // negative (1.005 → "1,01", -12.5 → "-12,50", -0.001 → "0,00").
    static QString twoDecimals(double value);
    // The same of an amount in kuruş: -1250 → "-12,50".
    static QString kurusText(qint64 kurus);
    // A quantity with at most three decimals and none trailing: 1234.5 → "1234,5", 5 → "5".
    static QString quantity(double value);
};
