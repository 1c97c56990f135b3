#pragma once

#include <QString>

// One person row of an imported sheet, with what the import will do with it.
struct ParsedEmployeeRow {
    static constexpr qint64 kSkip = -1;
    static constexpr qint64 kCreate = 0;

    QString name;  // trimmed, never empty
    QString phone;
    QString iban;  // upper case
    double dailyWage = 0;
    QString role = QStringLiteral("calisan");
    // kSkip, kCreate, or the id of the stored person to update.
    qint64 target = kCreate;

    bool operator==(const ParsedEmployeeRow& other) const = default;
};
