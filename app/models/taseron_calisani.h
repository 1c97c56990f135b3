#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// A crew member of a subcontractor firm (table `taseron_calisanlari`). Not a person of the
// person table: no attendance, pay or documents, only whether the papers are complete.
class TaseronCalisani {
public:
    TaseronCalisani() = default;
    TaseronCalisani(qint64 taseronEmployeeId, QString fullName, QString gorev,
                    bool belgelerTam = false, QString note = {});

    std::optional<qint64> id;
    qint64 taseronEmployeeId = 0;  // required: the subcontractor firm's person id
    QString fullName;
    QString gorev;
    bool belgelerTam = false;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<TaseronCalisani>& fields();
    static TaseronCalisani fromMap(const MapReader& map);
    RecordMap toMap() const;

    // "Evrakları tam" or "Evrakı eksik".
    QString papersLabel() const;

    bool operator==(const TaseronCalisani& other) const = default;
};
