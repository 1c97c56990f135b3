#include "models/teklif.h"

#include "utils/clock.h"

QString teklifDurumuLabel(TeklifDurumu durum)
{
    switch (durum) {
    case TeklifDurumu::beklemede:
        return QStringLiteral("Beklemede");
    case TeklifDurumu::kabulEdildi:
        return QStringLiteral("Kabul Edildi");
    case TeklifDurumu::reddedildi:
        return QStringLiteral("Reddedildi");
    }
    return {};
}

Teklif::Teklif(qint64 customerId_, double amount_, qint64 date_)
    : customerId(customerId_), amount(amount_), date(date_), createdAt(Clock::nowMs())
{}

Teklif Teklif::fromMap(const MapReader& map)
{
    Teklif t;
    t.id = map.optInt("id");
    t.customerId = map.requiredInt("customerId");
    t.projectId = map.optInt("projectId");
    t.amount = map.real("amount");
    t.date = map.integer("date");
    t.validUntil = map.optInt("validUntil");
    t.status = map.enumeration<TeklifDurumu>("status", kTeklifDurumuCount);
    t.note = map.text("note");
    t.createdAt = map.integer("createdAt");
    return t;
}

RecordMap Teklif::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("customerId"), customerId);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putReal(QStringLiteral("amount"), amount);
    m.putInt(QStringLiteral("date"), date);
    m.putInt(QStringLiteral("validUntil"), validUntil);
    m.putEnum(QStringLiteral("status"), status);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
