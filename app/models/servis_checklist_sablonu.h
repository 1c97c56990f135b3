#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "models/record_fields.h"

// A reusable service checklist (table `servis_checklist_sablonlari`). Applying it to a
// request adds each item whose text is not on the request's checklist yet, not done.
class ServisChecklistSablonu {
public:
    // `createdAt` is the time of construction.
    explicit ServisChecklistSablonu(QString ad = {}, QStringList maddeler = {});

    std::optional<qint64> id;
    QString ad;
    QStringList maddeler;
    std::optional<qint64> tahminiSureDk;
    std::optional<double> onerilenFiyat;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ServisChecklistSablonu>& fields();
    static ServisChecklistSablonu fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const ServisChecklistSablonu& other) const = default;

private:
    struct Blank {};
    explicit ServisChecklistSablonu(Blank) {}
};
