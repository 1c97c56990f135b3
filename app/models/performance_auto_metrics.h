#pragma once

#include <QtGlobal>

#include <optional>

// Figures of one person's quarter computed from attendance, tasks and leave (not stored).
struct PerformanceAutoMetrics {
    // Absent days over absent plus worked days; absent when there are none of either.
    std::optional<double> absenceRate;
    // Finished tasks over all tasks; absent when there are no tasks.
    std::optional<double> taskCompletionRate;
    qint64 leaveDays = 0;

    bool operator==(const PerformanceAutoMetrics& other) const = default;
};
