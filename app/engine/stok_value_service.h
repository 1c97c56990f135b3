#pragma once

#include <QHash>
#include <QList>

#include <optional>

#include "engine/stok_value.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"

// Values the stock of a material by a moving weighted average over its movements, oldest
// first. Exits are taken at the average and never drive the quantity below 0, so the average
// survives a full withdrawal. Reads the database, never writes.
class StokValueService {
public:
    // Digits kept by every rounding of the walk.
    static constexpr double kScale = 1'000'000.0;

    // The walk over movements already oldest first.
    static StokValue evaluate(const QList<StokHareket>& oldestFirst);
    // One step of the walk.
    static StokValue apply(const StokValue& current, const StokHareket& movement);
    static StokValue apply(const StokValue& current, StokHareketTuru tur, double miktar,
                           std::optional<double> unitCost);
    // Six decimals, halves away from zero.
    static double round6(double value);
    // Oldest first; equal time stamps by id, the earlier id first.
    static QList<StokHareket> inTimeOrder(QList<StokHareket> movements);

    static StokValue loadForMalzeme(qint64 malzemeId);
    // Every listed material that has an id, in one ordered read of all movements; a material
    // without movements values at 0.
    static QHash<qint64, StokValue> loadAll(const QList<StokMalzeme>& materials);
};
