#pragma once

#include <QDateTime>

#include <functional>

// The program's one source of "now", so that tests can set the time.
class Clock {
public:
    static qint64 nowMs();
    static QDateTime now();

    // Replaces the time source; an empty function restores the system clock.
    static void setSourceForTesting(std::function<qint64()> source);
};
