/*
 * Holds the process's one timer source, creating a Qt one on first use and again after setInstance
 * was given null.
 */
#include "services/timer_source.h"

#include "services/qt_timer_source.h"

namespace {

std::unique_ptr<TimerSource>& current()
{
    static std::unique_ptr<TimerSource> source;
    return source;
}

}  // namespace

TimerSource& TimerSource::instance()
{
    auto& source = current();
    if (!source) {
        source = std::make_unique<QtTimerSource>();
    }
    return *source;
}

void TimerSource::setInstance(std::unique_ptr<TimerSource> source)
{
    current() = std::move(source);
}
