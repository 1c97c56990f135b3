#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

// One-shot timers on the program's event loop, behind one seam so that tests can move time by
// hand. The undo service and the editor drafts wait through it.
class TimerSource {
public:
    using Id = quint64;

    virtual ~TimerSource() = default;

    // Calls `callback` once after `ms` milliseconds unless stopped first.
    virtual Id start(int ms, std::function<void()> callback) = 0;
    // Stops a timer that has not fired; an unknown or fired id is ignored.
    virtual void stop(Id id) = 0;

    // The current source; Qt timers unless one was installed.
    static TimerSource& instance();
    // Installs a source; null restores the Qt timers.
    static void setInstance(std::unique_ptr<TimerSource> source);
};
