#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One line of the activity log (table `activity_log`). Written only by the database's
// activity log and never sent over the network.
class Activity {
public:
    // The actor of the owner, and of rows written before the actor was recorded.
    static inline const QString kOwnerActor = QStringLiteral("Sahip");

    Activity() = default;
    Activity(QString action, QString actor, QString detail = {},
             std::optional<qint64> ts = std::nullopt);

    std::optional<qint64> id;
    qint64 ts = 0;
    QString action;
    QString detail;
    QString actor = kOwnerActor;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Activity>& fields();
    static Activity fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Activity& other) const = default;
};
