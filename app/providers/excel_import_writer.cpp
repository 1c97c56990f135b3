/*
 * Takes the reviewed rows of a sheet down one of two paths, chosen by whether the state is remote.
 * Locally the import service commits the whole list and its counts are assigned at once. Remotely
 * each row is awaited in turn and the shared counts grow row by row, so the caller can still read
 * them when an await throws.
 */
#include "providers/excel_import_writer.h"

#include <QSet>

#include "data/data_repository.h"
#include "models/attendance_entry.h"
#include "providers/app_state.h"
#include "services/excel_import_service.h"
#include "utils/day_key.h"

QCoro::Task<> ExcelImportWriter::writeEmployees(AppState& state, QList<ParsedEmployeeRow> rows,
                                                std::shared_ptr<ExcelImportCounts> counts)
{
    if (!AppState::isRemote()) {
        *counts = ExcelImportService::commitEmployees(rows);
        co_await state.load();
        co_return;
    }
    for (const ParsedEmployeeRow& row : rows) {
        if (row.target == ParsedEmployeeRow::kSkip) {
            ++counts->skipped;
        } else if (row.target == ParsedEmployeeRow::kCreate) {
            co_await state.addEmployee(ExcelImportService::newPerson(row));
            // The person is looked up when the row's turn comes, so the update builds on the
            // state's present record.
            ++counts->created;
        } else if (const std::optional<Employee> stored = state.employeeById(row.target)) {
            // Each write reloads the persons, so a later row of the same person builds on it.
            co_await state.updateEmployee(ExcelImportService::updatedPerson(*stored, row));
            ++counts->updated;
        } else {
            // The target matches no person in the state's list.
            ++counts->skipped;
        }
    }
}

QCoro::Task<> ExcelImportWriter::writeAttendance(AppState& state, QList<ParsedAttendanceRow> rows,
                                                 std::shared_ptr<ExcelImportCounts> counts)
{
    if (!AppState::isRemote()) {
        *counts = ExcelImportService::commitAttendance(rows);
        emit state.changed();
        co_return;
    }
    QSet<qint64> stored;
    for (const Employee& person : state.employees()) {
        // Needs every person of the state to carry an id.
        stored.insert(*person.id);
    }
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    for (const ParsedAttendanceRow& row : rows) {
        if (!row.isWritable() || !stored.contains(row.target)) {
            ++counts->skipped;
            continue;
        }
        co_await repository->setAttendance(
            AttendanceEntry(row.target, DayKey::of(*row.date), *row.status, 0));
        // Counted after the write has finished, so a row that throws stays uncounted.
        ++counts->processed;
    }
    emit state.changed();
}
