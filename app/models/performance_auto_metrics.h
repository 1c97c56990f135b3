#pragma once

#include <QtGlobal>

#include <optional>

#include "utils/percent.h"

// Figures of one person's quarter computed from attendance, tasks and leave (not stored).
struct PerformanceAutoMetrics {
    // Absent days out of absent plus worked days; absent when there are none of either.
    std::optional<CountShare> absenceRate;
    // Finished tasks out of all tasks; absent when there are no tasks.
    std::optional<CountShare> taskCompletionRate;
    qint64 leaveDays = 0;

    bool operator==(const PerformanceAutoMetrics& other) const = default;
};
