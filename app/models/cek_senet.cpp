#include "models/cek_senet.h"

#include "utils/clock.h"

CekSenet::CekSenet(CekSenetYon yon_, CekSenetTuru tur_, qint64 employeeId_, double amount_,
                   qint64 dueDate_, QString bankInfo_, QString note_)
    : yon(yon_),
      tur(tur_),
      employeeId(employeeId_),
      amount(amount_),
      dueDate(dueDate_),
      bankInfo(std::move(bankInfo_)),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

bool CekSenet::isOverdue(const QDateTime& now) const
{
    return status == CekSenetDurumu::portfoyde && dueDate < now.toMSecsSinceEpoch();
}

bool CekSenet::isOverdue() const
{
    return isOverdue(Clock::now());
}

bool CekSenet::needsSettlementEntry() const
{
    return status == CekSenetDurumu::tahsilEdildi && bookId.has_value() && !cashEntryId;
}

CashEntry CekSenet::settlementEntry() const
{
    const bool received = yon == CekSenetYon::alinan;
    CashEntry entry(
        bookId.value_or(0), amount, received,
        received ? QStringLiteral("Çek/senet tahsilatı") : QStringLiteral("Çek/senet ödemesi"));
    entry.category = CashEntry::kCategoryCheque;
    return entry;
}

QString CekSenet::yonLabel(CekSenetYon yon)
{
    return yon == CekSenetYon::alinan ? QStringLiteral("Alınan") : QStringLiteral("Verilen");
}

QString CekSenet::turLabel(CekSenetTuru tur)
{
    return tur == CekSenetTuru::cek ? QStringLiteral("Çek") : QStringLiteral("Senet");
}

QString CekSenet::durumLabel(CekSenetDurumu status, CekSenetYon yon)
{
    switch (status) {
    case CekSenetDurumu::portfoyde:
        return QStringLiteral("Portföyde");
    case CekSenetDurumu::tahsilEdildi:
        return yon == CekSenetYon::alinan ? QStringLiteral("Tahsil Edildi")
                                          : QStringLiteral("Ödendi");
    case CekSenetDurumu::karsiliksiz:
        return QStringLiteral("Karşılıksız");
    case CekSenetDurumu::iadeEdildi:
        return QStringLiteral("İade Edildi");
    }
    return QStringLiteral("Portföyde");
}

CekSenet CekSenet::fromMap(const MapReader& map)
{
    CekSenet c;
    c.id = map.optInt("id");
    c.yon = map.enumeration<CekSenetYon>("yon", kCekSenetYonCount);
    c.tur = map.enumeration<CekSenetTuru>("tur", kCekSenetTuruCount);
    c.employeeId = map.requiredInt("employeeId");
    c.amount = map.real("amount");
    c.dueDate = map.integer("dueDate");
    c.status = map.enumeration<CekSenetDurumu>("status", kCekSenetDurumuCount);
    c.bookId = map.optInt("bookId");
    c.cashEntryId = map.optInt("cashEntryId");
    c.bankInfo = map.text("bankInfo");
    c.note = map.text("note");
    c.createdAt = map.integer("createdAt");
    return c;
}

RecordMap CekSenet::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putEnum(QStringLiteral("yon"), yon);
    m.putEnum(QStringLiteral("tur"), tur);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putReal(QStringLiteral("amount"), amount);
    m.putInt(QStringLiteral("dueDate"), dueDate);
    m.putEnum(QStringLiteral("status"), status);
    m.putInt(QStringLiteral("bookId"), bookId);
    m.putInt(QStringLiteral("cashEntryId"), cashEntryId);
    m.putText(QStringLiteral("bankInfo"), bankInfo);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
