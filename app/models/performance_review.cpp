/*
 * Creates quarterly reviews, moves them to and from maps through one field table, and formats the
 * label of their period. Quarter and score are taken as given, so the caller keeps them within
 * their ranges.
 */
#include "models/performance_review.h"

#include "utils/clock.h"

// Leaves id empty and takes the creation time from the clock.
PerformanceReview::PerformanceReview(qint64 employeeId_, int year_, int quarter_, int score_,
                                     QString note_)
    : employeeId(employeeId_),
      year(year_),
      quarter(quarter_),
      score(score_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<PerformanceReview>& PerformanceReview::fields()
{
    using F = RecordFields<PerformanceReview>;
    // Person, period and score are listed as required, the note as plain text.
    static const F table(QStringLiteral("performance_reviews"),
                         {
                             F::id(),
                             F::requiredInteger("employeeId", &PerformanceReview::employeeId),
                             F::requiredInteger("year", &PerformanceReview::year),
                             F::requiredInteger("quarter", &PerformanceReview::quarter),
                             F::requiredInteger("score", &PerformanceReview::score),
                             F::text("note", &PerformanceReview::note),
                             F::timeStamp("createdAt", &PerformanceReview::createdAt),
                         });
    return table;
}

PerformanceReview PerformanceReview::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap PerformanceReview::toMap() const
{
    return fields().write(*this);
}

QString PerformanceReview::periodLabel() const
{
    // Each arg fills the lowest placeholder left: quarter 3 gives "Ç3 %2", then the year gives "Ç3
    // 2024". A plain %2 adds no digit grouping to the year.
    return QStringLiteral("Ç%1 %2").arg(quarter).arg(year);
}
