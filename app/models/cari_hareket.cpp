#include "models/cari_hareket.h"

#include "utils/clock.h"

CariHareket::CariHareket(qint64 employeeId_, CariHareketTuru tur_, double amount_, QString note_)
    : employeeId(employeeId_),
      ts(Clock::nowMs()),
      tur(tur_),
      amount(amount_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

std::optional<QDateTime> CariHareket::due() const
{
    if (!dueDate) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(*dueDate);
}

bool CariHareket::isOverdue(const QDateTime& now) const
{
    return tur == CariHareketTuru::borc && dueDate && *dueDate < now.toMSecsSinceEpoch();
}

bool CariHareket::isOverdue() const
{
    return isOverdue(Clock::now());
}

CariHareket CariHareket::fromMap(const MapReader& map)
{
    CariHareket h;
    h.id = map.optInt("id");
    h.employeeId = map.requiredInt("employeeId");
    h.ts = map.integer("ts");
    h.tur = map.enumeration<CariHareketTuru>("tur", kCariHareketTuruCount);
    h.amount = map.real("amount");
    h.note = map.text("note");
    h.dueDate = map.optInt("dueDate");
    h.documentId = map.optInt("documentId");
    h.cashEntryId = map.optInt("cashEntryId");
    h.projectId = map.optInt("projectId");
    h.faturaId = map.optInt("faturaId");
    h.satisId = map.optInt("satisId");
    h.servisTalebiId = map.optInt("servisTalebiId");
    h.createdAt = map.integer("createdAt");
    return h;
}

RecordMap CariHareket::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putInt(QStringLiteral("ts"), ts);
    m.putEnum(QStringLiteral("tur"), tur);
    m.putReal(QStringLiteral("amount"), amount);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("dueDate"), dueDate);
    m.putInt(QStringLiteral("documentId"), documentId);
    m.putInt(QStringLiteral("cashEntryId"), cashEntryId);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putInt(QStringLiteral("faturaId"), faturaId);
    m.putInt(QStringLiteral("satisId"), satisId);
    m.putInt(QStringLiteral("servisTalebiId"), servisTalebiId);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
