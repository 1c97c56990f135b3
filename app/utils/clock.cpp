/*
 * Reads the time through one replaceable function. now() is built on nowMs(), so a replaced source
 * governs both.
 */
#include "utils/clock.h"

namespace {
std::function<qint64()>& source()
{
    static std::function<qint64()> current;
    return current;
}
}  // namespace

qint64 Clock::nowMs()
{
    const auto& current = source();
    return current ? current() : QDateTime::currentMSecsSinceEpoch();
}

QDateTime Clock::now()
{
    return QDateTime::fromMSecsSinceEpoch(nowMs());
}

void Clock::setSourceForTesting(std::function<qint64()> source_)
{
    source() = std::move(source_);
}
