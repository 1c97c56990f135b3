#include "models/cash_book.h"

#include "utils/clock.h"

CashBook::CashBook(QString name_) : name(std::move(name_)), createdAt(Clock::nowMs()) {}

CashBook CashBook::fromMap(const MapReader& map)
{
    CashBook b;
    b.id = map.optInt("id");
    b.name = map.text("name");
    b.isBank = map.truth("isBank");
    b.iban = map.text("iban");
    b.bankName = map.text("bankName");
    b.createdAt = map.integer("createdAt");
    return b;
}

RecordMap CashBook::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("name"), name);
    m.putBool(QStringLiteral("isBank"), isBank);
    m.putText(QStringLiteral("iban"), iban);
    m.putText(QStringLiteral("bankName"), bankName);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
