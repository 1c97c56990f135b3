#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// A review of a person for one calendar quarter (table `performance_reviews`).
class PerformanceReview {
public:
    PerformanceReview() = default;
    PerformanceReview(qint64 employeeId, int year, int quarter, int score, QString note = {});

    std::optional<qint64> id;
    qint64 employeeId = 0;  // required
    int year = 0;           // required
    int quarter = 0;        // required, 1 to 4
    int score = 0;          // required, 1 to 5 stars
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<PerformanceReview>& fields();
    static PerformanceReview fromMap(const MapReader& map);
    RecordMap toMap() const;

    // "Ç3 2024"
    QString periodLabel() const;

    bool operator==(const PerformanceReview& other) const = default;
};
