#include "services/dbus_notification_display.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QVariantMap>

namespace {

// Let the desktop decide how long a notification stays.
constexpr int kServerDefaultTimeout = -1;

}  // namespace

DbusNotificationDisplay::DbusNotificationDisplay(QString connectionName)
    : m_connectionName(std::move(connectionName))
{}

void DbusNotificationDisplay::show(const ScheduledNotification& notification)
{
    QDBusConnection bus = m_connectionName.isEmpty() ? QDBusConnection::sessionBus()
                                                     : QDBusConnection(m_connectionName);
    if (!bus.isConnected()) {
        qWarning().noquote() << QStringLiteral("Bildirim gösterilemedi, oturum veri yolu yok:")
                             << notification.title;
        return;
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    message << kAppName << quint32(0) << QString() << notification.title << notification.body
            << QStringList() << QVariantMap() << kServerDefaultTimeout;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                     [title = notification.title](QDBusPendingCallWatcher* call) {
                         const QDBusPendingReply<quint32> reply = *call;
                         if (reply.isError()) {
                             qWarning().noquote() << QStringLiteral("Bildirim gösterilemedi:")
                                                  << title << reply.error().message();
                         }
                         call->deleteLater();
                     });
}
