#include "models/stok_malzeme.h"

#include "utils/clock.h"

StokMalzeme::StokMalzeme(QString name_) : name(std::move(name_)), createdAt(Clock::nowMs()) {}

StokMalzeme StokMalzeme::fromMap(const MapReader& map)
{
    StokMalzeme m;
    m.id = map.optInt("id");
    m.name = map.text("name");
    m.unit = map.text("unit");
    m.criticalLevel = map.real("criticalLevel");
    m.note = map.text("note");
    m.salePrice = map.real("salePrice");
    m.costPrice = map.real("costPrice");
    m.barkod = map.text("barkod");
    m.createdAt = map.integer("createdAt");
    return m;
}

RecordMap StokMalzeme::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("name"), name);
    m.putText(QStringLiteral("unit"), unit);
    m.putReal(QStringLiteral("criticalLevel"), criticalLevel);
    m.putText(QStringLiteral("note"), note);
    m.putReal(QStringLiteral("salePrice"), salePrice);
    m.putReal(QStringLiteral("costPrice"), costPrice);
    m.putText(QStringLiteral("barkod"), barkod);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

QString StokMalzeme::internalBarcode(qint64 materialId)
{
    return QStringLiteral("ORV") + QStringLiteral("%1").arg(materialId, 6, 10, QLatin1Char('0'));
}
