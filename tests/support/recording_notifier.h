/*
 * Holds scheduled notifications in a list sorted by time with one entry per id, so scheduling an
 * id again replaces its entry and cancelling drops it. Public counters record the calls and set
 * how many schedulings are to fail.
 */
#pragma once

#include <QList>

#include <algorithm>

#include "services/notifier.h"
#include "services/platform_error.h"

// A notifier that keeps what it is given in memory and can refuse the next schedulings.
class RecordingNotifier : public Notifier {
public:
    int failuresLeft = 0;
    int scheduleCalls = 0;
    int armCalls = 0;

    void arm() override { ++armCalls; }
    void schedule(const ScheduledNotification& notification) override
    {
        ++scheduleCalls;
        // A refused call is counted but leaves the list alone, an older entry of the same id
        // included. With failuresLeft at 2, the third call is the first one stored.
        if (failuresLeft > 0) {
            --failuresLeft;
            throw PlatformError(QStringLiteral("Bildirim kurulamadı."),
                                QStringLiteral("notification_error"));
        }
        remove(notification.id);
        m_pending.append(notification);
        std::stable_sort(m_pending.begin(), m_pending.end(),
                         [](const auto& a, const auto& b) { return a.at < b.at; });
    }
    void cancel(qint64 id) override { remove(id); }
    QList<ScheduledNotification> pending() const override { return m_pending; }

private:
    void remove(qint64 id)
    {
        m_pending.removeIf([id](const ScheduledNotification& n) { return n.id == id; });
    }

    QList<ScheduledNotification> m_pending;
};
