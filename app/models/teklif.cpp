/*
 * Names the states of a quote, creates quotes and maps them to records. A new quote starts as
 * pending, and its state is saved as an index through the field table that fromMap and toMap
 * share.
 */
#include "models/teklif.h"

#include "utils/clock.h"

QString teklifDurumuLabel(TeklifDurumu durum)
{
    switch (durum) {
    case TeklifDurumu::beklemede:
        return QStringLiteral("Beklemede");
    case TeklifDurumu::kabulEdildi:
        return QStringLiteral("Kabul Edildi");
    case TeklifDurumu::reddedildi:
        return QStringLiteral("Reddedildi");
    }
    // No enumerator gets here; a value outside the enum yields an empty text.
    return {};
}

// `date` is the caller's and may differ from the creation time. The expiry and the project stay
// unset, so a new quote has no end of validity until one is assigned.
Teklif::Teklif(qint64 customerId_, double amount_, qint64 date_)
    : customerId(customerId_), amount(amount_), date(date_), createdAt(Clock::nowMs())
{}

const RecordFields<Teklif>& Teklif::fields()
{
    using F = RecordFields<Teklif>;
    // kTeklifDurumuCount covers indexes 0 to 2. Because the quote list sorts by this index, the
    // enum order decides the order on screen as well as the stored value.
    static const F table(QStringLiteral("teklifler"),
                         {
                             F::id(),
                             F::requiredInteger("customerId", &Teklif::customerId),
                             F::optionalInteger("projectId", &Teklif::projectId),
                             F::real("amount", &Teklif::amount),
                             F::timeStamp("date", &Teklif::date),
                             F::optionalTimeStamp("validUntil", &Teklif::validUntil),
                             F::enumeration<&Teklif::status>("status", kTeklifDurumuCount),
                             F::text("note", &Teklif::note),
                             F::timeStamp("createdAt", &Teklif::createdAt),
                         });
    return table;
}

Teklif Teklif::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Teklif::toMap() const
{
    return fields().write(*this);
}
