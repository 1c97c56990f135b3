/*
 * Records a balance confirmed with a person, gives the display text of the confirmation method and
 * converts the record to and from its table row. Reading and writing share one static field table.
 */
#include "models/cari_mutabakat.h"

#include "utils/clock.h"

// The confirmation day comes from the caller, while createdAt is the moment of construction, so a
// confirmation can be entered for an earlier day.
CariMutabakat::CariMutabakat(qint64 employeeId_, qint64 date_, double balance_,
                             MutabakatYontemi method_, QString note_)
    : employeeId(employeeId_),
      date(date_),
      balance(balance_),
      method(method_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

QString CariMutabakat::methodLabel(MutabakatYontemi method)
{
    // No default case, so a compiler that warns about unhandled enumerators can point out a new
    // method. The return after the switch covers a value outside the enumeration.
    switch (method) {
    case MutabakatYontemi::telefon:
        return QStringLiteral("Telefon");
    case MutabakatYontemi::ePosta:
        return QStringLiteral("E-posta");
    case MutabakatYontemi::yazili:
        return QStringLiteral("Yazılı (imzalı)");
    case MutabakatYontemi::diger:
        return QStringLiteral("Diğer");
    }
    return QStringLiteral("Diğer");
}

const RecordFields<CariMutabakat>& CariMutabakat::fields()
{
    using F = RecordFields<CariMutabakat>;
    static const F table(
        QStringLiteral("cari_mutabakat"),
        {
            F::id(),
            F::requiredInteger("employeeId", &CariMutabakat::employeeId),
            F::timeStamp("date", &CariMutabakat::date),
            F::real("balance", &CariMutabakat::balance),
            F::enumeration<&CariMutabakat::method>("method", kMutabakatYontemiCount),
            F::text("note", &CariMutabakat::note),
            F::timeStamp("createdAt", &CariMutabakat::createdAt),
        });
    return table;
}

CariMutabakat CariMutabakat::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap CariMutabakat::toMap() const
{
    return fields().write(*this);
}
