/*
 * Turns counts into whole percentages with integer arithmetic only, and into the text shown for
 * them.
 */
#include "utils/percent.h"

namespace Percent {

qint64 ofCounts(qint64 part, qint64 whole)
{
    if (whole == 0) {
        return 0;
    }
    // In 128 bits, so that part × 200 cannot overflow.
    __extension__ typedef __int128 Wide;
    const bool negative = (part < 0) != (whole < 0);
    const Wide top = part < 0 ? -Wide(part) : Wide(part);
    const Wide bottom = whole < 0 ? -Wide(whole) : Wide(whole);
    // Adding half the divisor before the truncating division rounds halves up; the sign was taken
    // off so that negatives mirror this. 1 of 8: (200 + 8) / 16 = 13.
    const Wide rounded = (top * 200 + bottom) / (bottom * 2);
    return qint64(negative ? -rounded : rounded);
}

QString text(const std::optional<CountShare>& share)
{
    if (!share) {
        return QStringLiteral("Veri yok");
    }
    return QStringLiteral("%") + QString::number(share->percent());
}

}  // namespace Percent
