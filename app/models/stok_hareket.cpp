/*
 * Creates stock movements and maps them to records through one shared field table. The amount and
 * its direction are separate fields, so whoever sums movements has to apply the sign from `tur`.
 */
#include "models/stok_hareket.h"

#include "utils/clock.h"

// `miktar` is stored as given, so the caller passes a positive amount for an exit too: 5 units out
// are `cikis` with 5, not -5. `ts` comes from the caller and `createdAt` from the clock, so a
// backdated movement keeps both. The links to a project, sale or service request and the unit cost
// stay unset.
StokHareket::StokHareket(qint64 malzemeId_, qint64 ts_, StokHareketTuru tur_, double miktar_,
                         QString note_)
    : malzemeId(malzemeId_),
      ts(ts_),
      tur(tur_),
      miktar(miktar_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<StokHareket>& StokHareket::fields()
{
    using F = RecordFields<StokHareket>;
    // The enum order is part of the stored data: `giris` is 0 and `cikis` is 1.
    static const F table(QStringLiteral("stok_hareketleri"),
                         {
                             F::id(),
                             F::requiredInteger("malzemeId", &StokHareket::malzemeId),
                             F::timeStamp("ts", &StokHareket::ts),
                             F::enumeration<&StokHareket::tur>("tur", kStokHareketTuruCount),
                             F::real("miktar", &StokHareket::miktar),
                             F::optionalInteger("projectId", &StokHareket::projectId),
                             F::text("note", &StokHareket::note),
                             F::optionalReal("unitCost", &StokHareket::unitCost),
                             F::optionalInteger("satisId", &StokHareket::satisId),
                             F::optionalInteger("servisTalebiId", &StokHareket::servisTalebiId),
                             F::timeStamp("createdAt", &StokHareket::createdAt),
                         });
    return table;
}

StokHareket StokHareket::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap StokHareket::toMap() const
{
    return fields().write(*this);
}
