/*
 * Builds project templates and converts them to and from column maps through one static field
 * table. The sector is the exception to the table's ready-made kinds: it goes through the two
 * local functions, which store it as a name.
 */
#include "models/proje_sablonu.h"

#include "utils/clock.h"

namespace {

// `fromName` gives an empty optional for an unknown text, so the row still loads; saving that
// record then replaces the unknown text with the name of `insaat`.
void readBusinessType(const MapReader& map, const char* key, ProjeSablonu& sablon)
{
    sablon.businessType = BusinessTypes::fromName(map.text(key)).value_or(BusinessType::insaat);
}

QVariant writeBusinessType(const ProjeSablonu& sablon)
{
    return BusinessTypes::name(sablon.businessType);
}

}  // namespace

ProjeSablonu::ProjeSablonu(QString ad_, BusinessType businessType_, QString note_)
    : ad(std::move(ad_)),
      businessType(businessType_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<ProjeSablonu>& ProjeSablonu::fields()
{
    using F = RecordFields<ProjeSablonu>;
    // The two function pointers are kept in the table, and `read` and `write` call them for this
    // column.
    static const F table(QStringLiteral("proje_sablonlari"),
                         {
                             F::id(),
                             F::text("ad", &ProjeSablonu::ad),
                             F::custom("businessType", &readBusinessType, &writeBusinessType),
                             F::text("note", &ProjeSablonu::note),
                             F::timeStamp("createdAt", &ProjeSablonu::createdAt),
                         });
    return table;
}

ProjeSablonu ProjeSablonu::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap ProjeSablonu::toMap() const
{
    return fields().write(*this);
}
