/*
 * Answers with time zone ids from Qt, read anew on each call: the machine's own zone, or the whole
 * list Qt knows.
 */
#include "timezone_plugin.h"

#include <QTimeZone>

TimezonePlugin::TimezonePlugin() : NativePlugin(QString::fromLatin1(OrvantaChannels::kTimezone))
{
    addMethod(QStringLiteral("getLocalTimezone"), [](const QVariantMap&) {
        const QByteArray id = QTimeZone::systemTimeZoneId();
        // Two cases fail here: the system names no zone, or it names one that Qt cannot build.
        if (id.isEmpty() || !QTimeZone(id).isValid()) {
            return notAvailable(QStringLiteral("Bilgisayarın saat dilimi okunamadı."));
        }
        return OrvantaChannelReply::success(QString::fromUtf8(id));
    });
    addMethod(QStringLiteral("getAvailableTimezones"), [](const QVariantMap&) {
        QStringList names;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
            names.append(QString::fromUtf8(id));
        }
        return OrvantaChannelReply::success(names);
    });
}
