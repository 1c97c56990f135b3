#pragma once

#include <QDateTime>

// The part of one overdue debt that the person's payments did not cover.
struct NettedDebt {
    qint64 employeeId = 0;
    // Always above the settling threshold of 0.009 lira.
    double remaining = 0;
    QDateTime dueDate;

    bool operator==(const NettedDebt& other) const = default;
};
