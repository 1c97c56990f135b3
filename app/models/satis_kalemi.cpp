/*
 * Builds one line of a quick sale and writes it as a table row. The line is made before its sale
 * has an id, so satisId must be set between construction and toMap for the row to point at its
 * sale.
 */
#include "models/satis_kalemi.h"

#include "utils/clock.h"

// Neither id nor satisId is a parameter; they keep their absent and 0 defaults.
SatisKalemi::SatisKalemi(qint64 malzemeId_, double miktar_, double birimFiyat_)
    : malzemeId(malzemeId_), miktar(miktar_), birimFiyat(birimFiyat_), createdAt(Clock::nowMs())
{}

const RecordFields<SatisKalemi>& SatisKalemi::fields()
{
    using F = RecordFields<SatisKalemi>;
    static const F table(QStringLiteral("satis_kalemleri"),
                         {
                             F::id(),
                             F::integer("satisId", &SatisKalemi::satisId),
                             F::integer("malzemeId", &SatisKalemi::malzemeId),
                             F::real("miktar", &SatisKalemi::miktar),
                             F::real("birimFiyat", &SatisKalemi::birimFiyat),
                             F::timeStamp("createdAt", &SatisKalemi::createdAt),
                         });
    return table;
}

RecordMap SatisKalemi::toMap() const
{
    return fields().write(*this);
}
