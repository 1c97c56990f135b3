#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

#include "models/cari_hareket.h"
#include "services/aging_bucket.h"
#include "services/cari_aging.h"
#include "services/netted_debt.h"

// What is overdue on current accounts: all payments of a person settle its debts oldest first,
// and only the uncovered rest of a debt whose due date has passed counts. Stateless; `now`
// defaults to the program clock, read once per call.
class CariAgingService {
public:
    // A rest at or below this many lira counts as settled.
    static constexpr double kSettledBelow = 0.009;
    static const QStringList& bucketLabels();

    // Nets all the given movements together, so pass one person's. Debts in time order.
    static QList<NettedDebt> nettedOverdueDebts(const QList<CariHareket>& movements,
                                                std::optional<QDateTime> now = std::nullopt);
    // Movements of any persons: each person netted on its own, persons in the order of their
    // first movement.
    static QList<NettedDebt> nettedOverdueAcrossAll(const QList<CariHareket>& movements,
                                                    std::optional<QDateTime> now = std::nullopt);
    // The same over every movement of the local database, read with only the columns the
    // netting needs; database errors pass on.
    static QList<NettedDebt> loadNettedOverdueAcrossAll(
        std::optional<QDateTime> now = std::nullopt);
    // The four buckets of one person's movements, empty ones with 0.
    static QList<AgingBucket> evaluate(const QList<CariHareket>& movements,
                                       std::optional<QDateTime> now = std::nullopt);
    // One row per person with overdue debt, largest total first; a person missing from
    // `names` is "Bilinmeyen".
    static QList<CariAging> evaluateAll(
        const QList<std::pair<qint64, QList<CariHareket>>>& movementsByPerson,
        const QHash<qint64, QString>& names, std::optional<QDateTime> now = std::nullopt);
    // The same over movements of any persons in table order, grouped by person in the order of
    // their first movement, without copying them.
    static QList<CariAging> evaluateAcrossAll(const QList<CariHareket>& movements,
                                              const QHash<qint64, QString>& names,
                                              std::optional<QDateTime> now = std::nullopt);
    // Every movement and person of the local database; database errors pass on.
    static QList<CariAging> loadAll();

    // Movements grouped by person, persons in the order of their first movement.
    static QList<std::pair<qint64, QList<CariHareket>>> groupByPerson(
        const QList<CariHareket>& movements);
};
