#include "models/teklif_kalemi.h"

#include "utils/clock.h"

TeklifKalemi::TeklifKalemi(qint64 teklifId_, qint64 sira_, QString description_, QString unit_,
                           double quantity_, double unitPrice_)
    : teklifId(teklifId_),
      sira(sira_),
      description(std::move(description_)),
      unit(std::move(unit_)),
      quantity(quantity_),
      unitPrice(unitPrice_),
      createdAt(Clock::nowMs())
{}

TeklifKalemi TeklifKalemi::fromMap(const MapReader& map)
{
    TeklifKalemi k;
    k.id = map.optInt("id");
    k.teklifId = map.requiredInt("teklifId");
    k.sira = map.integer("sira");
    k.description = map.text("description");
    k.unit = map.text("unit");
    k.quantity = map.real("quantity");
    k.unitPrice = map.real("unitPrice");
    k.createdAt = map.integer("createdAt");
    return k;
}

RecordMap TeklifKalemi::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("teklifId"), teklifId);
    m.putInt(QStringLiteral("sira"), sira);
    m.putText(QStringLiteral("description"), description);
    m.putText(QStringLiteral("unit"), unit);
    m.putReal(QStringLiteral("quantity"), quantity);
    m.putReal(QStringLiteral("unitPrice"), unitPrice);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
