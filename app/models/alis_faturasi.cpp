/*
 * Creates purchase invoices and converts them to and from stored rows; reading and writing share
 * one field table, so their keys cannot drift apart.
 */
#include "models/alis_faturasi.h"

#include "utils/clock.h"

// The invoice date is the caller's, while createdAt is the moment of construction. The links, the
// due date, the number and the note start empty and are set on the members afterwards.
AlisFaturasi::AlisFaturasi(qint64 employeeId_, double amount_, qint64 date_)
    : employeeId(employeeId_), amount(amount_), date(date_), createdAt(Clock::nowMs())
{}

const RecordFields<AlisFaturasi>& AlisFaturasi::fields()
{
    using F = RecordFields<AlisFaturasi>;
    // Only the supplier's employeeId is a required link; the project, delivery note, document and
    // account entry may each be absent, which is kept apart from an id of 0.
    static const F table(QStringLiteral("alis_faturalari"),
                         {
                             F::id(),
                             F::requiredInteger("employeeId", &AlisFaturasi::employeeId),
                             F::optionalInteger("projectId", &AlisFaturasi::projectId),
                             F::optionalInteger("irsaliyeId", &AlisFaturasi::irsaliyeId),
                             F::text("faturaNo", &AlisFaturasi::faturaNo),
                             F::real("amount", &AlisFaturasi::amount),
                             F::timeStamp("date", &AlisFaturasi::date),
                             F::optionalTimeStamp("dueDate", &AlisFaturasi::dueDate),
                             F::optionalInteger("documentId", &AlisFaturasi::documentId),
                             F::optionalInteger("cariHareketId", &AlisFaturasi::cariHareketId),
                             F::text("note", &AlisFaturasi::note),
                             F::timeStamp("createdAt", &AlisFaturasi::createdAt),
                         });
    return table;
}

AlisFaturasi AlisFaturasi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap AlisFaturasi::toMap() const
{
    return fields().write(*this);
}
