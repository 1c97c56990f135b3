#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <memory>

#include "services/notifier.h"

// Schedules the program's desktop notifications: document expiry warnings and the reminders
// of the agenda, projects and sticky notes. Callers pick the id by the rule below, so that a
// later change can cancel exactly their notification. A time already past is never
// scheduled, and a scheduling that fails is tried once more before the failure is passed on.
class NotificationService {
public:
    struct Channel {
        QString id;
        QString name;
        QString description;
    };
    static inline const QString kAgendaChannel = QStringLiteral("agenda_channel");
    static inline const QString kExpiryChannel = QStringLiteral("expiry_channel");
    // The agenda channel, then the expiry channel.
    static const QList<Channel>& channels();

    static inline const QString kFallbackZone = QStringLiteral("Europe/Istanbul");
    static constexpr int kExpiryWarningDays = 15;

    // The id rule: a document's own id for its expiry warning, offsets for the rest.
    static qint64 expiryId(qint64 documentId) { return documentId; }
    static qint64 taskReminderId(qint64 taskId) { return taskId + 500000; }
    static qint64 projectEndId(qint64 projectId) { return projectId + 700000; }
    static qint64 noteReminderId(qint64 noteId) { return noteId + 900000; }

    // The run's service: desktop notifications over the session bus with the program's own
    // scheduler, unless one was installed.
    static NotificationService& instance();
    // Installs a service; null restores the desktop one.
    static void setInstance(std::unique_ptr<NotificationService> service);

    explicit NotificationService(std::unique_ptr<Notifier> notifier);

    // Once: takes the zone from the host's time-zone channel (else Europe/Istanbul) and arms
    // again what an earlier run left pending. Never fails for a missing desktop service.
    void init();
    bool isInitialised() const { return m_initialised; }
    // A desktop needs no permission to notify.
    void requestPermissions() {}
    // Europe/Istanbul until init has read the machine's zone.
    const QTimeZone& zone() const { return m_zone; }

    // On the agenda channel at `time`; nothing for a time already past.
    void scheduleReminder(const QString& body, qint64 id, const QString& title,
                          const QDateTime& time);
    // On the expiry channel, 15 days before the expiry at the same time of day; nothing when
    // that moment has passed.
    void scheduleExpiry(const QString& type, const QString& person, const QDateTime& expiry,
                        qint64 documentId);
    void cancel(qint64 id);
    // Cancels the expiry warning of a trashed or deleted document.
    void cancelFor(qint64 documentId) { cancel(expiryId(documentId)); }

    Notifier& notifier() { return *m_notifier; }

private:
    void schedule(const ScheduledNotification& notification);

    std::unique_ptr<Notifier> m_notifier;
    QTimeZone m_zone;
    bool m_initialised = false;
};
