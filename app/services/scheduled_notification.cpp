/*
 * Turns a waiting notification into JSON and back, splitting its moment into epoch milliseconds
 * and a zone id so that both the instant and its local clock time return.
 */
#include "services/scheduled_notification.h"

#include <QTimeZone>

QJsonObject ScheduledNotification::toJson() const
{
    return {
        {QStringLiteral("id"), id},
        {QStringLiteral("channel"), channel},
        {QStringLiteral("title"), title},
        {QStringLiteral("body"), body},
        {QStringLiteral("at"), at.toMSecsSinceEpoch()},
        {QStringLiteral("zone"), QString::fromUtf8(at.timeZone().id())},
    };
}

std::optional<ScheduledNotification> ScheduledNotification::fromJson(const QJsonObject& json)
{
    const QTimeZone zone(json.value(QStringLiteral("zone")).toString().toUtf8());
    // Without this check a missing "at" would read as 0, a moment in 1970. The other fields are
    // lenient: an absent id becomes 0 and an absent text stays empty.
    if (!json.value(QStringLiteral("at")).isDouble() || !zone.isValid()) {
        return std::nullopt;
    }
    ScheduledNotification notification;
    notification.id = json.value(QStringLiteral("id")).toInteger();
    notification.channel = json.value(QStringLiteral("channel")).toString();
    notification.title = json.value(QStringLiteral("title")).toString();
    notification.body = json.value(QStringLiteral("body")).toString();
    notification.at =
        QDateTime::fromMSecsSinceEpoch(json.value(QStringLiteral("at")).toInteger(), zone);
    return notification;
}
