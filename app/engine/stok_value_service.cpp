#include "engine/stok_value_service.h"

#include <algorithm>
#include <cmath>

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
    StokValue next = current;
    const double q = movement.miktar;
    if (movement.tur == StokHareketTuru::cikis) {
        next.quantity = round6(current.quantity - q);
        // A withdrawal beyond what is on hand is not carried into later averages.
        if (next.quantity < 0) {
            next.quantity = 0;
        }
        return next;
    }
    const double cost = movement.unitCost.value_or(0);
    if (cost > 0) {
        const double total = current.quantity + q;
        next.averageCost =
            total > 0 ? round6((current.averageCost * current.quantity + q * cost) / total) : cost;
    }
    next.quantity = round6(current.quantity + q);
    return next;
}

double StokValueService::round6(double value)
{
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
    for (const StokMalzeme& material : materials) {
        if (material.id) {
            values.insert(*material.id, StokValue{});
        }
    }
    if (values.isEmpty()) {
        return values;
    }
    // The read is ordered by material, so each material's walk is one run of rows.
    qint64 runId = -1;
    StokValue* run = nullptr;
    DatabaseHelper::instance().stock().forEachHareketInTimeOrder([&](const StokHareket& movement) {
        if (movement.malzemeId != runId) {
            runId = movement.malzemeId;
            const auto found = values.find(runId);
            run = found == values.end() ? nullptr : &found.value();
        }
        if (run) {
            *run = apply(*run, movement);
        }
    });
    return values;
}
