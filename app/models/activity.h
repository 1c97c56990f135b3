#pragma once

#include <QString>

#include <optional>

#include "models/map_reader.h"
#include "models/record_map.h"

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

    static Activity fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Activity& other) const = default;
};
