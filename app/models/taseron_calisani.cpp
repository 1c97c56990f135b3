#include "models/taseron_calisani.h"

#include "utils/clock.h"

TaseronCalisani::TaseronCalisani(qint64 taseronEmployeeId_, QString fullName_, QString gorev_,
                                 bool belgelerTam_, QString note_)
    : taseronEmployeeId(taseronEmployeeId_),
      fullName(std::move(fullName_)),
      gorev(std::move(gorev_)),
      belgelerTam(belgelerTam_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

TaseronCalisani TaseronCalisani::fromMap(const MapReader& map)
{
    TaseronCalisani t;
    t.id = map.optInt("id");
    t.taseronEmployeeId = map.requiredInt("taseronEmployeeId");
    t.fullName = map.text("fullName");
    t.gorev = map.text("gorev");
    t.belgelerTam = map.truth("belgelerTam");
    t.note = map.text("note");
    t.createdAt = map.integer("createdAt");
    return t;
}

RecordMap TaseronCalisani::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("taseronEmployeeId"), taseronEmployeeId);
    m.putText(QStringLiteral("fullName"), fullName);
    m.putText(QStringLiteral("gorev"), gorev);
    m.putBool(QStringLiteral("belgelerTam"), belgelerTam);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

QString TaseronCalisani::papersLabel() const
{
    return belgelerTam ? QStringLiteral("Evrakları tam") : QStringLiteral("Evrakı eksik");
}
