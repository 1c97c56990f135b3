#include "models/fatura.h"

#include "utils/clock.h"

Fatura::Fatura(qint64 projectId_, double amount_, qint64 date_)
    : projectId(projectId_), amount(amount_), date(date_), createdAt(Clock::nowMs())
{}

Fatura Fatura::fromMap(const MapReader& map)
{
    Fatura f;
    f.id = map.optInt("id");
    f.projectId = map.requiredInt("projectId");
    f.hakedisId = map.optInt("hakedisId");
    f.amount = map.real("amount");
    f.date = map.integer("date");
    f.documentId = map.optInt("documentId");
    f.note = map.text("note");
    f.createdAt = map.integer("createdAt");
    return f;
}

RecordMap Fatura::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putInt(QStringLiteral("hakedisId"), hakedisId);
    m.putReal(QStringLiteral("amount"), amount);
    m.putInt(QStringLiteral("date"), date);
    m.putInt(QStringLiteral("documentId"), documentId);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
