/*
 * Replays stock movements in time order to get a quantity and an average cost. Both loading paths
 * end in the same apply step: loadForMalzeme sorts and walks one material's movements, while
 * loadAll reads all movements once and walks them material by material. Order matters, because
 * each entry is averaged against the quantity left by the steps before it.
 */
#include "engine/stok_value_service.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "db/database_helper.h"

StokValue StokValueService::evaluate(const QList<StokHareket>& oldestFirst)
{
    StokValue value;
    for (const StokHareket& movement : oldestFirst) {
        value = apply(value, movement);
    }
    return value;
}

StokValue StokValueService::apply(const StokValue& current, const StokHareket& movement)
{
    return apply(current, movement.tur, movement.miktar, movement.unitCost);
}

// With 10 on hand at 5, an entry of 10 at 7 gives (50 + 70) / 20 = 6 and a quantity of 20. A
// withdrawal of 25 then leaves 0 on hand and the average at 6.
StokValue StokValueService::apply(const StokValue& current, StokHareketTuru tur, double q,
                                  std::optional<double> unitCost)
{
    StokValue next = current;
    if (tur == StokHareketTuru::cikis) {
        next.quantity = round6(current.quantity - q);
        // A withdrawal beyond what is on hand is not carried into later averages.
        if (next.quantity < 0) {
            next.quantity = 0;
        }
        return next;
    }
    // An entry without a cost, or with a cost of 0, raises the quantity but leaves the average as
    // it was.
    const double cost = unitCost.value_or(0);
    if (cost > 0) {
        const double total = current.quantity + q;
        // A total that is not positive cannot be divided by, so the entry's own cost becomes the
        // average.
        next.averageCost =
            total > 0 ? round6((current.averageCost * current.quantity + q * cost) / total) : cost;
    }
    next.quantity = round6(current.quantity + q);
    return next;
}

double StokValueService::round6(double value)
{
    // 1.23456789 is scaled to 1234567.89, rounded to 1234568 and returned as 1.234568.
    return std::round(value * kScale) / kScale;
}

QList<StokHareket> StokValueService::inTimeOrder(QList<StokHareket> movements)
{
    std::stable_sort(movements.begin(), movements.end(),
                     [](const StokHareket& a, const StokHareket& b) {
                         if (a.ts != b.ts) {
                             return a.ts < b.ts;
                         }
                         return a.id.value_or(0) < b.id.value_or(0);
                     });
    return movements;
}

StokValue StokValueService::loadForMalzeme(qint64 malzemeId)
{
    return evaluate(inTimeOrder(DatabaseHelper::instance().stock().getStokHareketleri(malzemeId)));
}

QHash<qint64, StokValue> StokValueService::loadAll(const QList<StokMalzeme>& materials)
{
    QHash<qint64, StokValue> values;
    values.reserve(materials.size());
    // These zero entries serve twice: as the result for materials without movements and as the
    // filter for the movements read below.
    for (const StokMalzeme& material : materials) {
        if (material.id) {
            values.insert(*material.id, StokValue{});
        }
    }
    if (values.isEmpty()) {
        return values;
    }
    // One plain read, ordered here: sorting in memory is far cheaper than asking SQLite for
    // the order, which walks the material index and fetches each row by its id.
    struct Step {
        qint64 malzemeId;
        qint64 ts;
        qint64 id;
        StokHareketTuru tur;
        double miktar;
        std::optional<double> unitCost;
    };
    std::vector<Step> steps;
    DatabaseHelper::instance().stock().forEachHareketForValuation([&](const StokHareket& movement) {
        if (values.contains(movement.malzemeId)) {
            steps.push_back({movement.malzemeId, movement.ts, movement.id.value_or(0), movement.tur,
                             movement.miktar, movement.unitCost});
        }
    });
    // Puts each material's movements side by side, in the same time and id order as inTimeOrder,
    // so that both loading paths walk them alike.
    std::sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) {
        return std::tie(a.malzemeId, a.ts, a.id) < std::tie(b.malzemeId, b.ts, b.id);
    });
    qint64 runId = -1;
    StokValue* run = nullptr;
    for (const Step& step : steps) {
        if (step.malzemeId != runId) {
            runId = step.malzemeId;
            // The key was inserted above, so nothing is added here and the pointer stays valid
            // through the material's run.
            run = &values[runId];
        }
        *run = apply(*run, step.tur, step.miktar, step.unitCost);
    }
    return values;
}
