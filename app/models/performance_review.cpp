#include "models/performance_review.h"

#include "utils/clock.h"

PerformanceReview::PerformanceReview(qint64 employeeId_, int year_, int quarter_, int score_,
                                     QString note_)
    : employeeId(employeeId_),
      year(year_),
      quarter(quarter_),
      score(score_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

PerformanceReview PerformanceReview::fromMap(const MapReader& map)
{
    PerformanceReview r;
    r.id = map.optInt("id");
    r.employeeId = map.requiredInt("employeeId");
    r.year = int(map.requiredInt("year"));
    r.quarter = int(map.requiredInt("quarter"));
    r.score = int(map.requiredInt("score"));
    r.note = map.text("note");
    r.createdAt = map.integer("createdAt");
    return r;
}

RecordMap PerformanceReview::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putInt(QStringLiteral("year"), year);
    m.putInt(QStringLiteral("quarter"), quarter);
    m.putInt(QStringLiteral("score"), score);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

QString PerformanceReview::periodLabel() const
{
    return QStringLiteral("Ç%1 %2").arg(quarter).arg(year);
}
