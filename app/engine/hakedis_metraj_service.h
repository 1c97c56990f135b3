#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/hakedis.h"
#include "models/metraj_girisi.h"
#include "models/poz_kalemi.h"

// Item id → cumulative quantity done, in the item's unit. Computed on demand, never stored.
using CumulativeMap = QHash<qint64, double>;

// The quantity survey behind a progress payment: what each unit-price item had reached at the
// earlier payments and what the increase since then is worth. Amounts are whole kuruş, each
// item's increase rounded once.
class HakedisMetrajService {
public:
    // The payments by date, then id: the order in which their surveys follow each other.
    static QList<Hakedis> inPaymentOrder(QList<Hakedis> payments);

    // For every item with an entry among `payments` (taken in the given order), the quantity of
    // the last payment that recorded it. Entries of payments not in the list are ignored.
    static CumulativeMap previousCumulative(const QList<Hakedis>& payments,
                                            const QList<MetrajGirisi>& entries);
    // For every item with an entry among `payments`, the highest quantity any of them recorded:
    // the work already billed. A survey lowered by mistake and raised again is never billed
    // twice.
    static CumulativeMap highestCumulative(const QList<Hakedis>& payments,
                                           const QList<MetrajGirisi>& entries);

    // The sum over the items of (current − billed) × unit price where that increase is above 0.
    // An item missing from `current` counts as unchanged, one missing from `billed` as 0.
    static qint64 computeAmountKurus(const CumulativeMap& current, const QList<PozKalemi>& items,
                                     const CumulativeMap& billed);
    static double computeAmount(const CumulativeMap& current, const QList<PozKalemi>& items,
                                const CumulativeMap& billed);

    // A typed cumulative quantity: none for a blank field (the previous quantity stands);
    // `ok` false for a text that is no number.
    struct TypedQuantity {
        std::optional<double> value;
        bool ok = true;
    };
    static TypedQuantity readQuantity(const QString& text);

    // How far an item has come against its contract quantity, in whole percent from 0 to 999;
    // 0 without a contract quantity.
    static int completionPercent(const PozKalemi& item, double cumulative);

    // The section's header: "Hakediş: ₺… / Teklif: ₺… (%…)" against an accepted quote above 0
    // (percent held between 0 and 999), else "Hakediş (n)".
    static QString headerText(const QList<Hakedis>& payments, std::optional<double> quoteAmount);
};
