#pragma once

#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/employee.h"

// The change of a cash entry that carries a person's movement, made alike on the office's own
// screen and through its server for a client, so that both machines store the same rows.
class CashEntryChanges {
public:
    // A customer's income or a supplier's expense settles the account; the other way round the
    // firm gave money back and the person owes it.
    static CariHareketTuru kindFor(const Employee& person, bool isIncome);
    // The entry and the movement that points at it, in one transaction: the movement's amount,
    // time and note follow the entry's, and when the direction changes, its kind the new
    // direction for its person, if the person is still there. No log line.
    static void update(const CashEntry& entry);
};
