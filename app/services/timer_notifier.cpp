/*
 * Keeps the pending notifications as a JSON array in the preference store, sorted by time, and
 * runs a single timer for the earliest. Scheduling or cancelling rewrites that array and restarts
 * the timer; when it fires, the array is read afresh and split by the current time, and the due
 * entries go to the display. No copy of the list is held in memory between calls. After
 * construction nothing waits until arm, schedule or a cancel that removed something has run.
 */
#include "services/timer_notifier.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

#include "utils/clock.h"
#include "utils/preference_store.h"

TimerNotifier::TimerNotifier(std::unique_ptr<NotificationDisplay> display)
    : m_display(std::move(display))
{}

TimerNotifier::~TimerNotifier()
{
    // The timer's callback captures this object, so it must not outlive it.
    stopTimer();
}

void TimerNotifier::arm()
{
    fire();
}

void TimerNotifier::schedule(const ScheduledNotification& notification)
{
    QList<ScheduledNotification> notifications = pending();
    // Scheduling an id again replaces its earlier entry, so the new time wins and the id is not
    // shown twice.
    notifications.removeIf(
        [&](const ScheduledNotification& other) { return other.id == notification.id; });
    notifications.append(notification);
    write(std::move(notifications));
    restartTimer();
}

void TimerNotifier::cancel(qint64 id)
{
    QList<ScheduledNotification> notifications = pending();
    if (notifications.removeIf([id](const ScheduledNotification& n) { return n.id == id; }) > 0) {
        write(std::move(notifications));
        restartTimer();
    }
}

QList<ScheduledNotification> TimerNotifier::pending() const
{
    const std::optional<QString> text = PreferenceStore::instance().getString(kKey);
    QList<ScheduledNotification> notifications;
    if (!text) {
        return notifications;
    }
    // Text that is no JSON array yields an empty array, and entries that fromJson turns down are
    // skipped; the next write drops them from the store.
    for (const QJsonValue& value : QJsonDocument::fromJson(text->toUtf8()).array()) {
        if (auto notification = ScheduledNotification::fromJson(value.toObject())) {
            notifications.append(*notification);
        }
    }
    return notifications;
}

void TimerNotifier::write(QList<ScheduledNotification> notifications)
{
    // restartTimer takes the first entry as the earliest and so relies on this order.
    std::stable_sort(
        notifications.begin(), notifications.end(),
        [](const ScheduledNotification& a, const ScheduledNotification& b) { return a.at < b.at; });
    if (notifications.isEmpty()) {
        PreferenceStore::instance().remove(kKey);
        return;
    }
    QJsonArray array;
    for (const ScheduledNotification& notification : notifications) {
        array.append(notification.toJson());
    }
    PreferenceStore::instance().setString(
        kKey, QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

void TimerNotifier::fire()
{
    m_timer.reset();
    const qint64 now = Clock::nowMs();
    QList<ScheduledNotification> due;
    QList<ScheduledNotification> later;
    for (const ScheduledNotification& notification : pending()) {
        (notification.at.toMSecsSinceEpoch() <= now ? due : later).append(notification);
    }
    // Forget them before showing, so that a failing display never shows one twice.
    if (!due.isEmpty()) {
        write(later);
    }
    for (const ScheduledNotification& notification : due) {
        m_display->show(notification);
    }
    restartTimer();
}

void TimerNotifier::restartTimer()
{
    stopTimer();
    const QList<ScheduledNotification> notifications = pending();
    if (notifications.isEmpty()) {
        return;
    }
    const qint64 wait = notifications.first().at.toMSecsSinceEpoch() - Clock::nowMs();
    // A time already past gives a negative wait, which becomes 0. With 2.5 hours to go the timer
    // waits one hour, fire finds nothing due and restarts it, and the third wait is the last half
    // hour.
    const int ms = int(std::clamp<qint64>(wait, 0, kMaxWaitMs));
    m_timer = TimerSource::instance().start(ms, [this] { fire(); });
}

void TimerNotifier::stopTimer()
{
    if (m_timer) {
        TimerSource::instance().stop(*m_timer);
        m_timer.reset();
    }
}
