#pragma once

#include <QThreadPool>

#include <utility>

#include "utils/work_pool.h"

// Lets go of a large value on a pool thread: tens of thousands of records with their texts
// take longer than a frame to free, which the window would feel as a freeze at whatever
// moment they are let go. Freed there only when this was the last share of it.
template <class T>
void freeAside(T value)
{
    WorkPool::instance().start(
        [doomed = std::move(value)]() mutable { [[maybe_unused]] T gone = std::move(doomed); });
}
