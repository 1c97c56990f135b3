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
        return QColor(0xFFF44336);
    }
    if (*expiryMs < now + kThirtyDaysMs) {
        return QColor(0xFFFF8F00);
    }
    return QColor(0xFF388E3C);
}
