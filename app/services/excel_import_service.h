#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/attendance_status.h"
#include "models/employee.h"
#include "services/excel_import_counts.h"
#include "services/parsed_attendance_row.h"
#include "services/parsed_employee_row.h"
#include "services/sheet_cell.h"

// Reads person and attendance sheets of an XLSX workbook: the columns are found by Turkish
// header words in the first row, and every row's name is matched against the stored persons
// (a certain match, score 0.9, presets that person). The commit writes the reviewed rows in
// one transaction, so an import that fails leaves nothing half done.
class ExcelImportService {
public:
    // Header words of each field, in the order they are tried.
    static QStringList nameHeaders();
    static QStringList phoneHeaders();
    static QStringList ibanHeaders();
    static QStringList wageHeaders();
    static QStringList roleHeaders();
    static QStringList dateHeaders();
    static QStringList statusHeaders();

    // Rows in sheet order; a row without a name is dropped. Throws FormatError for a file
    // that cannot be read.
    static QList<ParsedEmployeeRow> parseEmployees(const QByteArray& workbook,
                                                   const QList<Employee>& persons);
    static QList<ParsedAttendanceRow> parseAttendance(const QByteArray& workbook,
                                                      const QList<Employee>& persons);
    // The same from a table already read; a wage cell stored as a number is read in the C
    // locale, a text one the Turkish way.
    static QList<ParsedEmployeeRow> employeesFromTable(const SheetTable& table,
                                                       const QList<Employee>& persons);
    static QList<ParsedAttendanceRow> attendanceFromTable(const SheetTable& table,
                                                          const QList<Employee>& persons);

    // Why a table gave no rows, naming the file: no row at all, no name column in the first
    // row, or no row with a name.
    static QString noRowsReason(const SheetTable& table, const QString& fileName);

    // The leftmost normalised header holding the first synonym that any header holds; -1
    // when none does. A synonym of up to three letters matches a whole word only, or the word
    // with a possessive ending ("ad" finds "Adı Soyadı" but not "Adres"); a longer one
    // matches anywhere.
    static int findColumn(const QStringList& normalizedHeaders, const QStringList& synonyms);
    // "dd.MM.yyyy", "dd/MM/yyyy", "yyyy-MM-dd" or "dd-MM-yyyy" (day and month of one or two
    // digits, the year of four), maybe followed by a time of day; else a spreadsheet serial of
    // at least 1. Either way the day is the one the sheet shows, whatever the time.
    static std::optional<QDate> parseDate(const QString& text);
    // A status word or short code, whatever its case or Turkish letters ("Tam Gün", "İ", "RT").
    static std::optional<AttendanceStatus> statusFrom(const QString& text);

    // The person a row set to create makes: name, role, phone, IBAN and wage, the rest at
    // the record's defaults.
    static Employee newPerson(const ParsedEmployeeRow& row);
    // The stored person with the row's phone, IBAN and wage above 0 in place of its own; name,
    // role and the rest unchanged.
    static Employee updatedPerson(const Employee& stored, const ParsedEmployeeRow& row);

    // Creates the rows set to create and updates those set to a stored person (phone, IBAN
    // and a wage above 0 replace the stored ones; name and role stay); a row whose person is
    // gone counts as skipped. All rows or none are written.
    static ExcelImportCounts commitEmployees(const QList<ParsedEmployeeRow>& rows);
    // Writes each writable row as the person's day with no overtime, replacing an entry of
    // that day; a row without a date, a status or a stored person counts as skipped.
    static ExcelImportCounts commitAttendance(const QList<ParsedAttendanceRow>& rows);
};
