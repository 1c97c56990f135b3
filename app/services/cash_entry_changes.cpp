/*
 * Decides whether a cash entry settles or raises a person's account, and saves the entry together
 * with that kind in one call.
 */
#include "services/cash_entry_changes.h"

#include "db/database_helper.h"

CariHareketTuru CashEntryChanges::kindFor(const Employee& person, bool isIncome)
{
    const bool customer = person.role == QLatin1String("musteri");
    // Equal flags mean settlement: customer with income, or non-customer with expense. Any role
    // but "musteri" is treated as a supplier's.
    return customer == isIncome ? CariHareketTuru::odeme : CariHareketTuru::borc;
}

void CashEntryChanges::update(const CashEntry& entry)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    std::optional<CariHareketTuru> kind;
    if (entry.id) {
        if (const auto linked = db.cari().getCariHareketByCashEntryId(*entry.id)) {
            if (const auto person = db.persons().getEmployeeById(linked->employeeId)) {
                kind = kindFor(*person, entry.isIncome);
            }
        }
    }
    db.cash().updateCashWithCariLink(entry, kind);
}
