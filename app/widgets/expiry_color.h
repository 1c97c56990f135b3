#pragma once

#include <QColor>

#include <optional>

// The three colours of an expiry date, for callers that rank dates by them.
namespace ExpiryColors {
inline const QColor kExpired = QColor::fromRgba(0xFFF44336);
// Amber 800.
inline const QColor kDueSoon = QColor::fromRgba(0xFFFF8F00);
// Green 700.
inline const QColor kLater = QColor::fromRgba(0xFF388E3C);
}  // namespace ExpiryColors

// The colour of an expiry date: red when past, amber within the next 30 days (exactly
// 2,592,000 seconds), green later; none without a date, so the caller keeps its own.
std::optional<QColor> expiryColor(std::optional<qint64> expiryMs);
