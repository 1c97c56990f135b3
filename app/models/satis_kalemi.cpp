#include "models/satis_kalemi.h"

#include "utils/clock.h"

SatisKalemi::SatisKalemi(qint64 malzemeId_, double miktar_, double birimFiyat_)
    : malzemeId(malzemeId_), miktar(miktar_), birimFiyat(birimFiyat_), createdAt(Clock::nowMs())
{}

RecordMap SatisKalemi::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), std::optional<qint64>());
    m.putInt(QStringLiteral("satisId"), satisId);
    m.putInt(QStringLiteral("malzemeId"), malzemeId);
    m.putReal(QStringLiteral("miktar"), miktar);
    m.putReal(QStringLiteral("birimFiyat"), birimFiyat);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
