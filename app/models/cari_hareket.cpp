/*
 * Creates current-account movements, decides whether a debt is overdue and converts movements to
 * and from table rows. Both conversions go through the one static field table, and the overdue
 * test without an argument passes the clock's time to the one that takes it.
 */
#include "models/cari_hareket.h"

#include "utils/clock.h"

// The clock is read twice, so ts and createdAt can differ slightly and should not be compared for
// equality. The due date and all links start absent.
CariHareket::CariHareket(qint64 employeeId_, CariHareketTuru tur_, double amount_, QString note_)
    : employeeId(employeeId_),
      ts(Clock::nowMs()),
      tur(tur_),
      amount(amount_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

std::optional<QDateTime> CariHareket::due() const
{
    if (!dueDate) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(*dueDate);
}

bool CariHareket::isOverdue(const QDateTime& now) const
{
    // The comparison is strict and in milliseconds: a debt due at 1000 is not overdue at 1000 but
    // is at 1001. The check of dueDate must come before it is dereferenced.
    return tur == CariHareketTuru::borc && dueDate && *dueDate < now.toMSecsSinceEpoch();
}

bool CariHareket::isOverdue() const
{
    return isOverdue(Clock::now());
}

const RecordFields<CariHareket>& CariHareket::fields()
{
    using F = RecordFields<CariHareket>;
    // The count passed for tur must match the enumeration.
    static const F table(QStringLiteral("cari_hareketleri"),
                         {
                             F::id(),
                             F::requiredInteger("employeeId", &CariHareket::employeeId),
                             F::timeStamp("ts", &CariHareket::ts),
                             F::enumeration<&CariHareket::tur>("tur", kCariHareketTuruCount),
                             F::real("amount", &CariHareket::amount),
                             F::text("note", &CariHareket::note),
                             F::optionalTimeStamp("dueDate", &CariHareket::dueDate),
                             F::optionalInteger("documentId", &CariHareket::documentId),
                             F::optionalInteger("cashEntryId", &CariHareket::cashEntryId),
                             F::optionalInteger("projectId", &CariHareket::projectId),
                             F::optionalInteger("faturaId", &CariHareket::faturaId),
                             F::optionalInteger("satisId", &CariHareket::satisId),
                             F::optionalInteger("servisTalebiId", &CariHareket::servisTalebiId),
                             F::timeStamp("createdAt", &CariHareket::createdAt),
                         });
    return table;
}

CariHareket CariHareket::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap CariHareket::toMap() const
{
    return fields().write(*this);
}
