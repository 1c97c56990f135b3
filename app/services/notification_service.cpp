/*
 * Turns agenda reminders and document expiry dates into notifications in the machine's time zone
 * and hands them to a notifier, dropping those whose moment has passed. One shared service is
 * built on first use unless another was set before. init reads the zone and arms the notifier;
 * until it runs, times are expressed in the fallback zone.
 */
#include "services/notification_service.h"

#include <QDebug>

#include <exception>

#include "app_entry.h"
#include "services/dbus_notification_display.h"
#include "services/native_channel.h"
#include "services/timer_notifier.h"
#include "utils/clock.h"

namespace {

std::unique_ptr<NotificationService>& current()
{
    // The timer source is made first so that it outlives the service at exit: the service's
    // scheduler stops its timer when it goes.
    TimerSource::instance();
    static std::unique_ptr<NotificationService> service;
    return service;
}

QTimeZone machineZone()
{
    // tryCall reports a missing channel as a failed reply, so that case ends in the fallback zone
    // without an exception.
    const OrvantaChannelReply reply = NativeChannel(QString::fromLatin1(OrvantaChannels::kTimezone))
                                          .tryCall(QStringLiteral("getLocalTimezone"));
    if (reply.ok) {
        const QTimeZone zone(reply.value.toString().toUtf8());
        // A name Qt does not know, or an empty one, gives an invalid zone and leads to the
        // fallback.
        if (zone.isValid()) {
            return zone;
        }
    }
    return QTimeZone(NotificationService::kFallbackZone.toUtf8());
}

}  // namespace

const QList<NotificationService::Channel>& NotificationService::channels()
{
    static const QList<Channel> list = {
        {kAgendaChannel, QStringLiteral("Ajanda Hatırlatıcıları"),
         QStringLiteral("Görev ve iş hatırlatıcıları")},
        {kExpiryChannel, QStringLiteral("Belge Geçerlilik Uyarıları"),
         QStringLiteral("İSG belgelerinin süresi dolmadan önce uyarır")},
    };
    return list;
}

NotificationService& NotificationService::instance()
{
    auto& service = current();
    // A service given to setInstance is kept; after setInstance with null, the next call builds
    // the default one again.
    if (!service) {
        service = std::make_unique<NotificationService>(
            std::make_unique<TimerNotifier>(std::make_unique<DbusNotificationDisplay>()));
    }
    return *service;
}

void NotificationService::setInstance(std::unique_ptr<NotificationService> service)
{
    current() = std::move(service);
}

NotificationService::NotificationService(std::unique_ptr<Notifier> notifier)
    : m_notifier(std::move(notifier)), m_zone(kFallbackZone.toUtf8())
{}

void NotificationService::init()
{
    if (m_initialised) {
        return;
    }
    m_zone = machineZone();
    m_notifier->arm();
    // Set last, so that if arm throws, a later init runs the whole sequence again.
    m_initialised = true;
}

void NotificationService::scheduleReminder(const QString& body, qint64 id, const QString& title,
                                           const QDateTime& time)
{
    // Both sides are absolute instants, so the zone plays no part; a time equal to now is still
    // scheduled.
    if (time.toMSecsSinceEpoch() < Clock::nowMs()) {
        return;
    }
    schedule({id, kAgendaChannel, title, body, time.toTimeZone(m_zone)});
}

void NotificationService::scheduleExpiry(const QString& type, const QString& person,
                                         const QDateTime& expiry, qint64 documentId)
{
    // Converted first because both the day count and the date in the text depend on the zone:
    // 22:30 UTC is already 01:30 of the next day three hours further east.
    const QDateTime expiryHere = expiry.toTimeZone(m_zone);
    const QDateTime warning = expiryHere.addDays(-kExpiryWarningDays);
    // The warning moment decides, not the expiry: once it has passed nothing is scheduled, even if
    // the document is still valid.
    if (warning.toMSecsSinceEpoch() < Clock::nowMs()) {
        return;
    }
    const QString body = person + QStringLiteral(" — ") + type + QLatin1Char(' ') +
                         expiryHere.toString(QStringLiteral("dd.MM.yyyy")) +
                         QStringLiteral(" tarihinde doluyor.");
    // The notification's id comes from expiryId, and cancel passes its argument on unchanged, so
    // cancelling this warning takes the expiryId result rather than the document's id.
    schedule({expiryId(documentId), kExpiryChannel, QStringLiteral("Belge süresi doluyor"), body,
              warning});
}

void NotificationService::cancel(qint64 id)
{
    m_notifier->cancel(id);
}

void NotificationService::schedule(const ScheduledNotification& notification)
{
    try {
        m_notifier->schedule(notification);
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Bildirim kurulamadı, yeniden deneniyor:")
                             << QString::fromUtf8(error.what());
        // The single retry is outside the try block, so a second failure reaches the caller.
        m_notifier->schedule(notification);
    }
}
