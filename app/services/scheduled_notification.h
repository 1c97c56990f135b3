#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// One desktop notification waiting for its time: the caller's id, its channel, its texts and
// the moment it is shown, in the program's time zone.
struct ScheduledNotification {
    qint64 id = 0;
    QString channel;
    QString title;
    QString body;
    QDateTime at;

    QJsonObject toJson() const;
    // None for an object that lacks the time or names a zone this machine does not know.
    static std::optional<ScheduledNotification> fromJson(const QJsonObject& json);

    bool operator==(const ScheduledNotification& other) const = default;
};
