#include "models/poz_kalemi.h"

#include "utils/clock.h"

PozKalemi::PozKalemi(qint64 projectId_, qint64 sira_, QString description_, QString unit_,
                     double contractQuantity_, double unitPrice_, QString kod_)
    : projectId(projectId_),
      sira(sira_),
      kod(std::move(kod_)),
      description(std::move(description_)),
      unit(std::move(unit_)),
      contractQuantity(contractQuantity_),
      unitPrice(unitPrice_),
      createdAt(Clock::nowMs())
{}

PozKalemi PozKalemi::fromMap(const MapReader& map)
{
    PozKalemi p;
    p.id = map.optInt("id");
    p.projectId = map.requiredInt("projectId");
    p.sira = map.integer("sira");
    p.kod = map.text("kod");
    p.description = map.text("description");
    p.unit = map.text("unit");
    p.contractQuantity = map.real("contractQuantity");
    p.unitPrice = map.real("unitPrice");
    p.createdAt = map.integer("createdAt");
    return p;
}

RecordMap PozKalemi::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putInt(QStringLiteral("sira"), sira);
    m.putText(QStringLiteral("kod"), kod);
    m.putText(QStringLiteral("description"), description);
    m.putText(QStringLiteral("unit"), unit);
    m.putReal(QStringLiteral("contractQuantity"), contractQuantity);
    m.putReal(QStringLiteral("unitPrice"), unitPrice);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
