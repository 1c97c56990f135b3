#pragma once

#include <QColor>

#include <optional>

// The colour of an expiry date: red when past, amber within the next 30 days (exactly
// 2,592,000 seconds), green later; none without a date, so the caller keeps its own.
std::optional<QColor> expiryColor(std::optional<qint64> expiryMs);
