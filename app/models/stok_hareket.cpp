#include "models/stok_hareket.h"

#include "utils/clock.h"

StokHareket::StokHareket(qint64 malzemeId_, qint64 ts_, StokHareketTuru tur_, double miktar_,
                         QString note_)
    : malzemeId(malzemeId_),
      ts(ts_),
      tur(tur_),
      miktar(miktar_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

StokHareket StokHareket::fromMap(const MapReader& map)
{
    StokHareket h;
    h.id = map.optInt("id");
    h.malzemeId = map.requiredInt("malzemeId");
    h.ts = map.integer("ts");
    h.tur = map.enumeration<StokHareketTuru>("tur", kStokHareketTuruCount);
    h.miktar = map.real("miktar");
    h.projectId = map.optInt("projectId");
    h.note = map.text("note");
    h.unitCost = map.optReal("unitCost");
    h.satisId = map.optInt("satisId");
    h.servisTalebiId = map.optInt("servisTalebiId");
    h.createdAt = map.integer("createdAt");
    return h;
}

RecordMap StokHareket::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("malzemeId"), malzemeId);
    m.putInt(QStringLiteral("ts"), ts);
    m.putEnum(QStringLiteral("tur"), tur);
    m.putReal(QStringLiteral("miktar"), miktar);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putText(QStringLiteral("note"), note);
    m.putReal(QStringLiteral("unitCost"), unitCost);
    m.putInt(QStringLiteral("satisId"), satisId);
    m.putInt(QStringLiteral("servisTalebiId"), servisTalebiId);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
