#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Percentages from counts ("23 of 40 tasks done").
namespace Percent {

// `part` of `whole` in whole percent, taken from the exact ratio and rounded halves away from
// zero: 23 of 40 → 58, 1 of 8 → 13. A whole of 0 gives 0.
qint64 ofCounts(qint64 part, qint64 whole);

}  // namespace Percent

// A count out of a count, kept whole so that its percentage is taken from the exact ratio.
struct CountShare {
    qint64 part = 0;
    qint64 whole = 0;

    double rate() const { return whole == 0 ? 0.0 : double(part) / double(whole); }
    qint64 percent() const { return Percent::ofCounts(part, whole); }
    bool operator==(const CountShare& other) const = default;
};

namespace Percent {

// "%58" for 23 of 40; "Veri yok" without a share.
QString text(const std::optional<CountShare>& share);

}  // namespace Percent
