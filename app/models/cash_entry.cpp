#include "models/cash_entry.h"

#include "utils/clock.h"

CashEntry::CashEntry(qint64 bookId_, double amount_, bool isIncome_, QString note_)
    : bookId(bookId_),
      ts(Clock::nowMs()),
      amount(amount_),
      isIncome(isIncome_),
      note(std::move(note_))
{}

CashEntry CashEntry::fromMap(const MapReader& map)
{
    CashEntry e;
    e.id = map.optInt("id");
    e.bookId = map.integer("bookId");
    e.ts = map.integer("ts");
    e.amount = map.real("amount");
    e.isIncome = map.truth("isIncome");
    e.note = map.text("note");
    e.category = map.text("category");
    e.photoPath = map.optText("photoPath");
    e.projectId = map.optInt("projectId");
    e.linkedTransferId = map.optInt("linkedTransferId");
    e.satisId = map.optInt("satisId");
    e.servisTalebiId = map.optInt("servisTalebiId");
    return e;
}

RecordMap CashEntry::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("bookId"), bookId);
    m.putInt(QStringLiteral("ts"), ts);
    m.putReal(QStringLiteral("amount"), amount);
    m.putBool(QStringLiteral("isIncome"), isIncome);
    m.putText(QStringLiteral("note"), note);
    m.putText(QStringLiteral("category"), category);
    m.putText(QStringLiteral("photoPath"), photoPath);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putInt(QStringLiteral("linkedTransferId"), linkedTransferId);
    m.putInt(QStringLiteral("satisId"), satisId);
    m.putInt(QStringLiteral("servisTalebiId"), servisTalebiId);
    return m;
}
