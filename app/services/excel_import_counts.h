#pragma once

#include <QString>

// What an import did, for the message shown after it.
struct ExcelImportCounts {
    int created = 0;
    int updated = 0;
    int skipped = 0;
    int processed = 0;

    // "2 yeni, 1 güncellendi, 0 atlandı"
    QString employeesSummary() const;
    // "5 puantaj kaydı işlendi, 1 atlandı"
    QString attendanceSummary() const;

    bool operator==(const ExcelImportCounts& other) const = default;
};
