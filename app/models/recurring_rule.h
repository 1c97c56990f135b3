#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "models/cash_entry.h"
#include "models/record_fields.h"

// A cash entry to be generated once a month (table `recurring_rules`).
class RecurringRule {
public:
    RecurringRule() = default;
    RecurringRule(QString description, double amount, bool isIncome, qint64 bookId,
                  QString category, int dayOfMonth, qint64 startDate, std::optional<qint64> endDate,
                  QString note);

    std::optional<qint64> id;
    QString description;
    double amount = 0;
    bool isIncome = false;
    qint64 bookId = 0;
    QString category;
    int dayOfMonth = 1;
    qint64 startDate = 0;
    std::optional<qint64> endDate;
    // Local midnight of the 1st of the month of the last generated entry.
    std::optional<qint64> lastGeneratedMonth;
    bool active = true;
    QString note;
    qint64 createdAt = 0;

    // Local midnight of the 1st of the month that holds `moment`, in milliseconds.
    static qint64 monthStartMs(const QDateTime& moment);

    // Due when active, today's day is at least `dayOfMonth`, today is within the months from
    // `startDate`'s month to `endDate`'s day, and nothing was generated this month yet.
    // Missed months are never made up.
    bool isDue(const QDateTime& now) const;
    // The entry a due rule generates at `now`.
    CashEntry entryAt(const QDateTime& now) const;
    // The rule after generating its entry at `now`.
    RecurringRule generatedAt(const QDateTime& now) const;

    // "Ayın 5'i": the editor's label for a day of the month.
    static QString dayLabel(int day);

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<RecurringRule>& fields();
    static RecurringRule fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const RecurringRule& other) const = default;
};
