/*
 * Prices the parts used on a service request and maps each part to its row. Amounts are summed as
 * whole kuruş and turned into lira only at the end, so lineTotal and completionTotal agree on
 * every line. Reading a row fills a blank part, without the clock stamp of the public constructor.
 */
#include "models/servis_parca_kullanimi.h"

#include "utils/clock.h"
#include "utils/money.h"

ServisParcaKullanimi::ServisParcaKullanimi(qint64 servisTalebiId_, qint64 malzemeId_,
                                           double miktar_, double birimFiyat_)
    : servisTalebiId(servisTalebiId_),
      malzemeId(malzemeId_),
      miktar(miktar_),
      birimFiyat(birimFiyat_),
      createdAt(Clock::nowMs())
{}

double ServisParcaKullanimi::lineTotal() const
{
    return Money::lira(Money::lineKurus(miktar, birimFiyat));
}

double ServisParcaKullanimi::completionTotal(const QList<ServisParcaKullanimi>& parts,
                                             double iscilikUcreti)
{
    // Each line rounded once, the total the sum of the rounded lines: the screen, the form and
    // the booked entry show the same kuruş.
    qint64 total = Money::kurus(iscilikUcreti);
    for (const ServisParcaKullanimi& part : parts) {
        total = Money::add(total, Money::lineKurus(part.miktar, part.birimFiyat));
    }
    return Money::lira(total);
}

const RecordFields<ServisParcaKullanimi>& ServisParcaKullanimi::fields()
{
    using F = RecordFields<ServisParcaKullanimi>;
    using P = ServisParcaKullanimi;
    static const F table(QStringLiteral("servis_parca_kullanimlari"),
                         {
                             F::id(),
                             F::requiredInteger("servisTalebiId", &P::servisTalebiId),
                             F::requiredInteger("malzemeId", &P::malzemeId),
                             F::real("miktar", &P::miktar),
                             F::real("birimFiyat", &P::birimFiyat),
                             F::timeStamp("createdAt", &P::createdAt),
                         });
    return table;
}

ServisParcaKullanimi ServisParcaKullanimi::fromMap(const MapReader& map)
{
    ServisParcaKullanimi part{Blank{}};
    fields().read(map, part);
    return part;
}

RecordMap ServisParcaKullanimi::toMap() const
{
    return fields().write(*this);
}
