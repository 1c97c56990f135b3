#pragma once

#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "utils/money.h"

// A movement's amount as its line shows it, in whole kuruş (Money::kurus), signed by its effect
// on the balance. A book's or an account's figures on the screen, in its PDF and in its CSV are
// sums of these, so every total is the sum of the lines printed above it.
inline qint64 signedKurus(const CashEntry& entry)
{
    const qint64 kurus = Money::kurus(entry.amount);
    return entry.isIncome ? kurus : -kurus;
}

inline qint64 signedKurus(const CariHareket& movement)
{
    const qint64 kurus = Money::kurus(movement.amount);
    return movement.tur == CariHareketTuru::borc ? kurus : -kurus;
}
