#pragma once

#include <QList>

#include <memory>

#include <QCoroTask>

#include "services/excel_import_counts.h"
#include "services/parsed_attendance_row.h"
#include "services/parsed_employee_row.h"

class AppState;

// Writes the reviewed rows of a sheet import where the data lives. On this machine all rows
// go in one transaction. On a client they go through the repository row after row, so that
// the office machine keeps them and the attendance screen, which reads from there, shows
// them; a failure stops at its row and the rows before it stay written.
//
// `counts` grows as rows are written, so after a failure it says how far the import got.
class ExcelImportWriter {
public:
    // Creates or updates persons, then reloads the state's persons.
    static QCoro::Task<> writeEmployees(AppState& state, QList<ParsedEmployeeRow> rows,
                                        std::shared_ptr<ExcelImportCounts> counts);
    // Writes the persons' days with no overtime, then tells the state's listeners.
    static QCoro::Task<> writeAttendance(AppState& state, QList<ParsedAttendanceRow> rows,
                                         std::shared_ptr<ExcelImportCounts> counts);
};
