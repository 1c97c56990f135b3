/*
 * Checks where and how often a value handed to freeAside is destroyed: the deleter of a shared
 * pointer writes the current thread and a count into a Tracked on the test's stack.
 */
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <memory>

#include "utils/free_aside.h"
#include "utils/work_pool.h"

namespace {

// A value that tells on which thread it was freed.
struct Tracked {
    QThread* freedOn = nullptr;
    int frees = 0;
};

std::shared_ptr<int> watched(Tracked& tracked)
{
    return std::shared_ptr<int>(new int(7), [&tracked](int* value) {
        tracked.freedOn = QThread::currentThread();
        ++tracked.frees;
        delete value;
    });
}

TEST(FreeAside, TheLastShareIsFreedOnAPoolThreadOnce)
{
    Tracked tracked;
    freeAside(watched(tracked));
    // Must come before the end of the test as well as before the reads: the deleter holds a
    // reference to `tracked`.
    WorkPool::instance().waitForDone();
    EXPECT_EQ(tracked.frees, 1);
    ASSERT_NE(tracked.freedOn, nullptr);
    EXPECT_NE(tracked.freedOn, QThread::currentThread());
}

TEST(FreeAside, AShareStillHeldStaysWholeAndIsFreedByItsHolder)
{
    Tracked tracked;
    std::shared_ptr<int> held = watched(tracked);
    freeAside(held);
    WorkPool::instance().waitForDone();
    EXPECT_EQ(tracked.frees, 0);
    EXPECT_EQ(*held, 7);
    held.reset();
    EXPECT_EQ(tracked.frees, 1);
    EXPECT_EQ(tracked.freedOn, QThread::currentThread());
}

}  // namespace
