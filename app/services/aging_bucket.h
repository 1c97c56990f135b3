#pragma once

#include <QString>

// The netted overdue debt whose age falls into one range of days.
struct AgingBucket {
    QString label;
    double amount = 0;

    bool operator==(const AgingBucket& other) const = default;
};
