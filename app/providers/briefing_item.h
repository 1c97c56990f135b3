#pragma once

#include <QString>

// In this order items are sorted.
enum class BriefingSeverity { critical, warning, info };

// One line of the daily briefing; `target` is the sidebar id that deals with it, empty for
// the all-clear line.
struct BriefingItem {
    QString kind;
    QString title;
    QString hint;
    BriefingSeverity severity = BriefingSeverity::info;
    QString target;

    bool operator==(const BriefingItem& other) const = default;
};
