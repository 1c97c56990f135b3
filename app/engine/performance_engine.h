#pragma once

#include <QList>

#include <optional>

#include "models/performance_review.h"

// Quarter reviews of a person. Pure.
class PerformanceEngine {
public:
    // The review of the greatest (year, quarter); of two reviews of one quarter the earlier in
    // the list; none for an empty list.
    static std::optional<PerformanceReview> latestReview(const QList<PerformanceReview>& reviews);
};
