/*
 * Prices progress payments from cumulative quantities and reads and words the figures around them.
 * Two maps can be built from the survey entries: previousCumulative depends on the order of the
 * payments, which inPaymentOrder provides, while highestCumulative gives the same result in any
 * order. computeAmountKurus prices what the current map has above the billed one. Totals are added
 * in whole kuruş, and computeAmount converts to lira only at the end.
 */
#include "engine/hakedis_metraj_service.h"

#include <algorithm>
#include <cmath>

#include <QSet>

#include "utils/money.h"
#include "utils/turkish_format.h"

namespace {

// The cap is applied before rounding, so a tiny contract quantity or quote cannot push the
// percentage out of the range of an int.
constexpr int kMaxPercent = 999;

// Quantities are typed with a few decimals; the difference of two of them is taken back to
// that precision so that 10,3 − 10,1 is priced as 0,2.
double cleanDifference(double difference)
{
    return std::round(difference * 1e9) / 1e9;
}

QSet<qint64> idsOf(const QList<Hakedis>& payments)
{
    QSet<qint64> ids;
    for (const Hakedis& payment : payments) {
        if (payment.id) {
            ids.insert(*payment.id);
        }
    }
    return ids;
}

}  // namespace

QList<Hakedis> HakedisMetrajService::inPaymentOrder(QList<Hakedis> payments)
{
    std::stable_sort(payments.begin(), payments.end(), [](const Hakedis& a, const Hakedis& b) {
        // A payment without an id counts as id 0 and so comes before positive ids of the same
        // date; full ties keep their given order.
        if (a.date != b.date) {
            return a.date < b.date;
        }
        return a.id.value_or(0) < b.id.value_or(0);
    });
    return payments;
}

CumulativeMap HakedisMetrajService::previousCumulative(const QList<Hakedis>& payments,
                                                       const QList<MetrajGirisi>& entries)
{
    CumulativeMap map;
    for (const Hakedis& payment : payments) {
        if (!payment.id) {
            continue;
        }
        for (const MetrajGirisi& entry : entries) {
            if (entry.hakedisId == *payment.id) {
                // insert replaces the value held, so the later payment wins even with a lower
                // quantity: 55 followed by 40 leaves 40.
                map.insert(entry.pozKalemiId, entry.cumulativeQuantity);
            }
        }
    }
    return map;
}

CumulativeMap HakedisMetrajService::highestCumulative(const QList<Hakedis>& payments,
                                                      const QList<MetrajGirisi>& entries)
{
    const QSet<qint64> listed = idsOf(payments);
    CumulativeMap map;
    for (const MetrajGirisi& entry : entries) {
        if (!listed.contains(entry.hakedisId)) {
            continue;
        }
        const auto held = map.constFind(entry.pozKalemiId);
        // The first entry of an item is taken whatever its value, later ones only when higher: 40,
        // 55, 50 leaves 55.
        if (held == map.cend() || entry.cumulativeQuantity > *held) {
            map.insert(entry.pozKalemiId, entry.cumulativeQuantity);
        }
    }
    return map;
}

qint64 HakedisMetrajService::computeAmountKurus(const CumulativeMap& current,
                                                const QList<PozKalemi>& items,
                                                const CumulativeMap& billed)
{
    qint64 sum = 0;
    for (const PozKalemi& item : items) {
        if (!item.id) {
            continue;
        }
        const double before = billed.value(*item.id, 0.0);
        // The fallback to the billed quantity makes the increase of an item missing from the
        // current map exactly zero.
        const double now = current.value(*item.id, before);
        const double increase = cleanDifference(now - before);
        // A lowered quantity adds nothing and does not reduce the sum of the other items. With 40
        // billed, a current 55 adds the price of 15, and a current 35 adds none.
        if (increase > 0) {
            sum = Money::add(sum, Money::lineKurus(increase, item.unitPrice));
        }
    }
    return sum;
}

double HakedisMetrajService::computeAmount(const CumulativeMap& current,
                                           const QList<PozKalemi>& items,
                                           const CumulativeMap& billed)
{
    return Money::lira(computeAmountKurus(current, items, billed));
}

HakedisMetrajService::TypedQuantity HakedisMetrajService::readQuantity(const QString& text)
{
    // Tested before parsing, so that a blank field comes back as no value with ok true and not as
    // a failed number.
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const std::optional<double> value = TurkishFormat::parseAmount(text);
    if (!value || !std::isfinite(*value)) {
        return {std::nullopt, false};
    }
    return {value, true};
}

int HakedisMetrajService::completionPercent(const PozKalemi& item, double cumulative)
{
    // The negated test also turns away a NaN quantity, which a plain "<= 0" would let through to
    // the division.
    if (!(item.contractQuantity > 0)) {
        return 0;
    }
    const double percent =
        std::clamp(cumulative / item.contractQuantity * 100, 0.0, static_cast<double>(kMaxPercent));
    return static_cast<int>(std::lround(percent));
}

QString HakedisMetrajService::headerText(const QList<Hakedis>& payments,
                                         std::optional<double> quoteAmount)
{
    const qint64 quote = quoteAmount ? Money::kurus(*quoteAmount) : 0;
    if (quote <= 0) {
        return QStringLiteral("Hakediş (%1)").arg(payments.size());
    }
    qint64 total = 0;
    for (const Hakedis& payment : payments) {
        total = Money::add(total, Money::kurus(payment.amount));
    }
    // The early return above keeps the divisor above zero. Payments of 250 against a quote of 1000
    // give 25.
    const double percent = std::clamp(static_cast<double>(total) / static_cast<double>(quote) * 100,
                                      0.0, static_cast<double>(kMaxPercent));
    return QStringLiteral("Hakediş: ") + TurkishFormat::formatKurus(total) +
           QStringLiteral(" / Teklif: ") + TurkishFormat::formatKurus(quote) +
           QStringLiteral(" (%") + QString::number(std::lround(percent)) + QLatin1Char(')');
}
