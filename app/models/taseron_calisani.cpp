/*
 * Creates the crew members of subcontractor firms, maps them to records and words the state of
 * their papers. Reading and writing share one field table, and the label is derived from the
 * stored flag, so it never needs saving.
 */
#include "models/taseron_calisani.h"

#include "utils/clock.h"

// Fills every field except `id`, which stays unset. The firm's person id is taken as given, so the
// caller must already have it.
TaseronCalisani::TaseronCalisani(qint64 taseronEmployeeId_, QString fullName_, QString gorev_,
                                 bool belgelerTam_, QString note_)
    : taseronEmployeeId(taseronEmployeeId_),
      fullName(std::move(fullName_)),
      gorev(std::move(gorev_)),
      belgelerTam(belgelerTam_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<TaseronCalisani>& TaseronCalisani::fields()
{
    using F = RecordFields<TaseronCalisani>;
    // The table is built on the first call and lives on, so the returned reference can be kept. A
    // new member has to be added here as well as in the class.
    static const F table(
        QStringLiteral("taseron_calisanlari"),
        {
            F::id(),
            F::requiredInteger("taseronEmployeeId", &TaseronCalisani::taseronEmployeeId),
            F::text("fullName", &TaseronCalisani::fullName),
            F::text("gorev", &TaseronCalisani::gorev),
            F::truth("belgelerTam", &TaseronCalisani::belgelerTam),
            F::text("note", &TaseronCalisani::note),
            F::timeStamp("createdAt", &TaseronCalisani::createdAt),
        });
    return table;
}

TaseronCalisani TaseronCalisani::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap TaseronCalisani::toMap() const
{
    return fields().write(*this);
}

QString TaseronCalisani::papersLabel() const
{
    return belgelerTam ? QStringLiteral("Evrakları tam") : QStringLiteral("Evrakı eksik");
}
