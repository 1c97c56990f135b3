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

// The server's word for reading the body as markup.
const QString kBodyMarkup = QStringLiteral("body-markup");

// The text as the markup of a notification body reads it back: what was typed, as typed.
QString escapedMarkup(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar ch : text) {
        switch (ch.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        default:
            escaped += ch;
        }
    }
    return escaped;
}

// The summary is plain text to every server; only the body may be read as markup.
void notify(QDBusConnection bus, const ScheduledNotification& notification, bool bodyMarkup)
{
    QDBusMessage message = QDBusMessage::createMethodCall(
        DbusNotificationDisplay::kService, DbusNotificationDisplay::kPath,
        DbusNotificationDisplay::kService, QStringLiteral("Notify"));
    message << DbusNotificationDisplay::kAppName << quint32(0) << QString() << notification.title
            << (bodyMarkup ? escapedMarkup(notification.body) : notification.body) << QStringList()
            << QVariantMap() << kServerDefaultTimeout;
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
    // A server that reads markup would turn "<b>" in a name into bold and drop a lone "&";
    // one that does not would show the escapes. Which one it is, it says each time.
    const QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kService,
                                                            QStringLiteral("GetCapabilities"));
    auto* asking = new QDBusPendingCallWatcher(bus.asyncCall(ask));
    QObject::connect(asking, &QDBusPendingCallWatcher::finished, asking,
                     [bus, notification](QDBusPendingCallWatcher* call) {
                         // No answer: the text goes as it is, and a missing server is
                         // reported by the notification itself.
                         const QDBusPendingReply<QStringList> capabilities = *call;
                         notify(
                             bus, notification,
                             !capabilities.isError() && capabilities.value().contains(kBodyMarkup));
                         call->deleteLater();
                     });
}
