#pragma once

#include <QList>
#include <QString>

#include <memory>
#include <optional>

#include "services/notification_display.h"
#include "services/notifier.h"
#include "services/timer_source.h"

// The desktop has no scheduler for notifications, so the program keeps one: the pending
// notifications live in the preference store (so a later run arms them again) and one timer
// waits for the earliest. A notification whose time passed while the program was closed is
// shown as soon as it is armed again.
class TimerNotifier : public Notifier {
public:
    static inline const QString kKey = QStringLiteral("notification_schedule");
    // The longest single wait: the wall clock is looked at again at least this often, so that
    // a machine that slept or a changed clock delays a notification by no more than this.
    static constexpr int kMaxWaitMs = 60 * 60 * 1000;

    explicit TimerNotifier(std::unique_ptr<NotificationDisplay> display);
    ~TimerNotifier() override;
    TimerNotifier(const TimerNotifier&) = delete;
    TimerNotifier& operator=(const TimerNotifier&) = delete;

    void arm() override;
    void schedule(const ScheduledNotification& notification) override;
    void cancel(qint64 id) override;
    QList<ScheduledNotification> pending() const override;

private:
    void write(QList<ScheduledNotification> notifications);
    // Shows everything that is due and waits for the next.
    void fire();
    void restartTimer();
    void stopTimer();

    std::unique_ptr<NotificationDisplay> m_display;
    std::optional<TimerSource::Id> m_timer;
};
