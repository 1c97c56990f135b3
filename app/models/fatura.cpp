/*
 * Creates invoices for a project and maps them to and from table rows, with one field table
 * serving both directions.
 */
#include "models/fatura.h"

#include "utils/clock.h"

// The invoice date comes from the caller, while createdAt is the moment of construction, so the
// two may differ. The links to a progress payment and a document start out absent and are set
// afterwards.
Fatura::Fatura(qint64 projectId_, double amount_, qint64 date_)
    : projectId(projectId_), amount(amount_), date(date_), createdAt(Clock::nowMs())
{}

const RecordFields<Fatura>& Fatura::fields()
{
    using F = RecordFields<Fatura>;
    static const F table(QStringLiteral("faturalar"),
                         {
                             F::id(),
                             F::requiredInteger("projectId", &Fatura::projectId),
                             F::optionalInteger("hakedisId", &Fatura::hakedisId),
                             F::real("amount", &Fatura::amount),
                             F::timeStamp("date", &Fatura::date),
                             F::optionalInteger("documentId", &Fatura::documentId),
                             F::text("note", &Fatura::note),
                             F::timeStamp("createdAt", &Fatura::createdAt),
                         });
    return table;
}

Fatura Fatura::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Fatura::toMap() const
{
    return fields().write(*this);
}
