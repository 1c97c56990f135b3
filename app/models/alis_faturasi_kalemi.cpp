#include "models/alis_faturasi_kalemi.h"

#include "utils/clock.h"

AlisFaturasiKalemi::AlisFaturasiKalemi(qint64 alisFaturasiId_, QString description_, double miktar_,
                                       double birimFiyat_)
    : alisFaturasiId(alisFaturasiId_),
      description(std::move(description_)),
      miktar(miktar_),
      birimFiyat(birimFiyat_),
      createdAt(Clock::nowMs())
{}

AlisFaturasiKalemi AlisFaturasiKalemi::fromMap(const MapReader& map)
{
    AlisFaturasiKalemi k;
    k.id = map.optInt("id");
    k.alisFaturasiId = map.requiredInt("alisFaturasiId");
    k.stokMalzemeId = map.optInt("stokMalzemeId");
    k.description = map.text("description");
    k.unit = map.text("unit");
    k.miktar = map.real("miktar");
    k.birimFiyat = map.real("birimFiyat");
    k.createdAt = map.integer("createdAt");
    return k;
}

RecordMap AlisFaturasiKalemi::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("alisFaturasiId"), alisFaturasiId);
    m.putInt(QStringLiteral("stokMalzemeId"), stokMalzemeId);
    m.putText(QStringLiteral("description"), description);
    m.putText(QStringLiteral("unit"), unit);
    m.putReal(QStringLiteral("miktar"), miktar);
    m.putReal(QStringLiteral("birimFiyat"), birimFiyat);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
