/*
 * Ranks an expiry moment against the clock, both in milliseconds; a moment equal to now is still
 * due soon, not expired.
 */
#include "widgets/expiry_color.h"

#include "utils/clock.h"

std::optional<QColor> expiryColor(std::optional<qint64> expiryMs)
{
    if (!expiryMs) {
        return std::nullopt;
    }
    constexpr qint64 kThirtyDaysMs = 2'592'000'000;
    const qint64 now = Clock::nowMs();
    if (*expiryMs < now) {
        return ExpiryColors::kExpired;
    }
    if (*expiryMs < now + kThirtyDaysMs) {
        return ExpiryColors::kDueSoon;
    }
    return ExpiryColors::kLater;
}
