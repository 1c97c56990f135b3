#include "engine/performance_engine.h"

std::optional<PerformanceReview> PerformanceEngine::latestReview(
    const QList<PerformanceReview>& reviews)
{
    std::optional<PerformanceReview> best;
    for (const PerformanceReview& review : reviews) {
        if (!best || review.year > best->year ||
            (review.year == best->year && review.quarter > best->quarter)) {
            best = review;
        }
    }
    return best;
}
