#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

#include "engine/doc_classification.h"

// Type, document date and expiry from a document's text, by the catalogue of CategoryStore.
// Never fails on any text.
class DocClassifier {
public:
    static DocClassification classify(const QString& text);

    // The first numeric date (d.m.yyyy, with ".", "-" or "/") when it is in range, else the
    // first in-range "15 Şubat 2026" form. A day past the month's end carries into the next
    // month (31.04.2025 is 1 May 2025).
    static std::optional<QDateTime> findDate(const QString& text);

    // The date with `months` added to its month, years and days carrying over
    // (31 August 2024 + 6 → 3 March 2025).
    static QDate addMonthsCarrying(const QDate& date, int months);
};
