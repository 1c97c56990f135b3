#include "models/cari_mutabakat.h"

#include "utils/clock.h"

CariMutabakat::CariMutabakat(qint64 employeeId_, qint64 date_, double balance_,
                             MutabakatYontemi method_, QString note_)
    : employeeId(employeeId_),
      date(date_),
      balance(balance_),
      method(method_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

QString CariMutabakat::methodLabel(MutabakatYontemi method)
{
    switch (method) {
    case MutabakatYontemi::telefon:
        return QStringLiteral("Telefon");
    case MutabakatYontemi::ePosta:
        return QStringLiteral("E-posta");
    case MutabakatYontemi::yazili:
        return QStringLiteral("Yazılı (imzalı)");
    case MutabakatYontemi::diger:
        return QStringLiteral("Diğer");
    }
    return QStringLiteral("Diğer");
}

CariMutabakat CariMutabakat::fromMap(const MapReader& map)
{
    CariMutabakat m;
    m.id = map.optInt("id");
    m.employeeId = map.requiredInt("employeeId");
    m.date = map.integer("date");
    m.balance = map.real("balance");
    m.method = map.enumeration<MutabakatYontemi>("method", kMutabakatYontemiCount);
    m.note = map.text("note");
    m.createdAt = map.integer("createdAt");
    return m;
}

RecordMap CariMutabakat::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putInt(QStringLiteral("date"), date);
    m.putReal(QStringLiteral("balance"), balance);
    m.putEnum(QStringLiteral("method"), method);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
