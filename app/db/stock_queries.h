#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <optional>

#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"

class DatabaseHelper;

// Stock materials and their movements, the quantities on hand and the quantities planned in
// project budgets.
class StockQueries {
public:
    explicit StockQueries(DatabaseHelper& helper) : m_helper(helper) {}
    StockQueries(const StockQueries&) = delete;
    StockQueries& operator=(const StockQueries&) = delete;

    QList<StokMalzeme> getStokMalzemeleri();
    std::optional<StokMalzeme> getStokMalzeme(qint64 id);
    // The material whose stored code equals the trimmed code exactly; a blank code reads nothing.
    std::optional<StokMalzeme> getStokMalzemeByBarkod(const QString& code);
    StokMalzeme insertStokMalzeme(const StokMalzeme& malzeme);
    int updateStokMalzeme(const StokMalzeme& malzeme);
    // Removes the material and all of its movements in one transaction.
    void deleteStokMalzeme(qint64 id);
    QList<StokHareket> getStokHareketleri(qint64 malzemeId);
    QList<StokHareket> getStokHareketleriByProject(qint64 projectId);
    // Every movement in stored order, with only the fields a valuation reads: id, malzemeId,
    // ts, tur, miktar, unitCost. One plain pass over the table; the caller orders them.
    void forEachHareketForValuation(const std::function<void(const StokHareket&)>& visit);
    StokHareket insertStokHareket(const StokHareket& hareket);
    void deleteStokHareket(qint64 id);
    // Material id → quantity on hand (entries less exits, not floored), for every material
    // that has a movement. Read from the kept balances (db/stock_balances.h).
    QMap<qint64, double> stokBakiyeleri();
    // What tells whether a material's movements changed, from the kept balances: any write of
    // a movement's material, date, direction, quantity or unit cost gives its material a
    // stamp it never had before, so an equal stamp means the same movements.
    struct MovementStamp {
        qint64 count = 0;
        qint64 stamp = 0;
        // The quantity on hand; summed afresh when it is close to the material's critical
        // level, so that a comparison with the level goes as a fresh sum would.
        double balance = 0;

        bool operator==(const MovementStamp& other) const = default;
    };
    // Material id → stamp, for every material that has a movement.
    QHash<qint64, MovementStamp> movementStamps();
    // Materials with a critical level above 0 whose quantity on hand (0 without movements)
    // is below it. The kept balance decides, but near the level a fresh sum of the material's
    // movements does, so that the last bits of the kept sum never turn the answer.
    int countBelowCriticalLevel();
    struct MaterialOnHand {
        StokMalzeme material;
        double onHand = 0;
    };
    // The materials countBelowCriticalLevel counts, whole, with their quantity on hand, in the
    // order of getStokMalzemeleri.
    QList<MaterialOnHand> getBelowCriticalLevel();
    // Material id → critical level, for the materials whose level is above 0.
    QHash<qint64, double> criticalLevels();
    // The quantity of the material planned in the budgets of live projects, leaving out one.
    double getPlanlananMiktarDigerProjelerde(qint64 malzemeId,
                                             std::optional<qint64> excludeProjectId = {});

private:
    DatabaseHelper& m_helper;
};
