#include "models/satis.h"

#include "utils/clock.h"

QString satisOdemeTuruLabel(SatisOdemeTuru tur)
{
    return tur == SatisOdemeTuru::nakit ? QStringLiteral("Nakit") : QStringLiteral("Veresiye");
}

Satis::Satis() : ts(Clock::nowMs()), createdAt(ts) {}

Satis Satis::fromMap(const MapReader& map)
{
    // Built blank: a stored row without its stamps reads them as 0, never as now.
    Satis s{Blank{}};
    s.id = map.optInt("id");
    s.cashBookId = map.optInt("cashBookId");
    s.customerId = map.optInt("customerId");
    s.ts = map.integer("ts");
    s.odemeTuru = map.enumeration<SatisOdemeTuru>("odemeTuru", kSatisOdemeTuruCount);
    s.totalAmount = map.real("totalAmount");
    s.note = map.text("note");
    s.cashEntryId = map.optInt("cashEntryId");
    s.cariHareketId = map.optInt("cariHareketId");
    s.createdAt = map.integer("createdAt");
    return s;
}

RecordMap Satis::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("cashBookId"), cashBookId);
    m.putInt(QStringLiteral("customerId"), customerId);
    m.putInt(QStringLiteral("ts"), ts);
    m.putEnum(QStringLiteral("odemeTuru"), odemeTuru);
    m.putReal(QStringLiteral("totalAmount"), totalAmount);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("cashEntryId"), cashEntryId);
    m.putInt(QStringLiteral("cariHareketId"), cariHareketId);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
