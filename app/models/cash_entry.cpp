/*
 * Creates cash movements, carries booking links over to a changed entry and converts entries to
 * and from table rows. Both conversions use one static field table.
 */
#include "models/cash_entry.h"

#include "utils/clock.h"

// The amount is kept as given, without a sign check. Direction comes from isIncome alone: 250 with
// isIncome false counts as -250 in signedAmount().
CashEntry::CashEntry(qint64 bookId_, double amount_, bool isIncome_, QString note_)
    : bookId(bookId_),
      ts(Clock::nowMs()),
      amount(amount_),
      isIncome(isIncome_),
      note(std::move(note_))
{}

CashEntry CashEntry::withBookingLinksOf(const CashEntry& stored) const
{
    // Starts from the changed entry, so its amount, note, project and photo win. The three links
    // are then overwritten even when the stored ones are absent, so a link set only on the changed
    // entry is dropped. These are the same links hasBookingLinks() tests.
    CashEntry kept = *this;
    kept.linkedTransferId = stored.linkedTransferId;
    kept.satisId = stored.satisId;
    kept.servisTalebiId = stored.servisTalebiId;
    return kept;
}

const RecordFields<CashEntry>& CashEntry::fields()
{
    using F = RecordFields<CashEntry>;
    static const F table(QStringLiteral("cash_entries"),
                         {
                             F::id(),
                             F::integer("bookId", &CashEntry::bookId),
                             F::timeStamp("ts", &CashEntry::ts),
                             F::real("amount", &CashEntry::amount),
                             F::truth("isIncome", &CashEntry::isIncome),
                             F::text("note", &CashEntry::note),
                             F::text("category", &CashEntry::category),
                             F::optionalText("photoPath", &CashEntry::photoPath),
                             F::optionalInteger("projectId", &CashEntry::projectId),
                             F::optionalInteger("linkedTransferId", &CashEntry::linkedTransferId),
                             F::optionalInteger("satisId", &CashEntry::satisId),
                             F::optionalInteger("servisTalebiId", &CashEntry::servisTalebiId),
                         });
    return table;
}

CashEntry CashEntry::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap CashEntry::toMap() const
{
    return fields().write(*this);
}
