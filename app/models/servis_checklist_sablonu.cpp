/*
 * Maps a reusable service checklist to its row and back through one field table. The public
 * constructor, which also serves as the default one, stamps the current time, so fromMap avoids it
 * and fills a blank object instead.
 */
#include "models/servis_checklist_sablonu.h"

#include "utils/clock.h"

ServisChecklistSablonu::ServisChecklistSablonu(QString ad_, QStringList maddeler_)
    : ad(std::move(ad_)), maddeler(std::move(maddeler_)), createdAt(Clock::nowMs())
{}

const RecordFields<ServisChecklistSablonu>& ServisChecklistSablonu::fields()
{
    using F = RecordFields<ServisChecklistSablonu>;
    using S = ServisChecklistSablonu;
    static const F table(QStringLiteral("servis_checklist_sablonlari"),
                         {
                             F::id(),
                             F::text("ad", &S::ad),
                             F::textList("maddeler", &S::maddeler),
                             F::optionalInteger("tahminiSureDk", &S::tahminiSureDk),
                             F::optionalReal("onerilenFiyat", &S::onerilenFiyat),
                             F::timeStamp("createdAt", &S::createdAt),
                         });
    return table;
}

ServisChecklistSablonu ServisChecklistSablonu::fromMap(const MapReader& map)
{
    // The Blank tag picks the constructor that leaves createdAt at 0, so the time of loading can't
    // pass for the stored stamp.
    ServisChecklistSablonu sablon{Blank{}};
    fields().read(map, sablon);
    return sablon;
}

RecordMap ServisChecklistSablonu::toMap() const
{
    return fields().write(*this);
}
