#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "models/attendance_summary.h"
#include "models/document_record.h"
#include "models/employee.h"

// The files the lists hand on (ExportService's CSV and ZIP files), each built and written off
// the window's thread: a list of thousands of rows, or a folder of papers, takes longer than a
// frame, and the write waits for the disk. Each yields the written file's path and fails with
// ExportService's AppError.
class ExportOperations {
public:
    // "<baseName>_<ms>.csv" of the caller's columns and rows.
    static QCoro::Task<QString> saveCsv(QString baseName, QStringList headers,
                                        QList<QStringList> rows);
    // The document summary "Orvanta_Ozet_<ms>.csv".
    static QCoro::Task<QString> saveDocumentSummary(QList<DocumentRecord> documents,
                                                    QHash<qint64, QString> names);
    // "Puantaj_<yyyy>_<MM>.csv" of the month of `dayInMonth`.
    static QCoro::Task<QString> saveAttendanceCsv(QList<AttendanceSummary> summaries,
                                                  QDate dayInMonth);
    // Moves the file `written` (one of the above) to `target`, the place the user chose, a file
    // already there replaced; fails with an AppError naming `target` when it cannot be written.
    static QCoro::Task<> keepAs(QString written, QString target);
    // The person's documents as "<name>_<ms>.zip", each read from `localFiles` (in the same
    // order: the file as this machine has it, on a client a download) under its stored file's
    // name; a document whose local file is empty or missing is left out. Downloads are copied
    // under their stored names into a folder of their own, removed afterwards.
    static QCoro::Task<QString> zipDocuments(std::optional<Employee> person,
                                             QList<DocumentRecord> documents,
                                             QStringList localFiles);
};
