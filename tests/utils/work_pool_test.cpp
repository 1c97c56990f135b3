#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "services/worker_task.h"
#include "utils/free_aside.h"
#include "utils/work_pool.h"

namespace {

// A way the program hands work aside; `job` runs wherever that way runs it.
struct Starter {
    const char* name;
    std::function<void(std::function<void()> job)> start;
};

const Starter kStarters[] = {
    {"startOnWorker",
     [](std::function<void()> job) {
         startOnWorker([job] {
             job();
             return 0;
         });
     }},
    {"freeAside",
     [](std::function<void()> job) {
         freeAside(std::shared_ptr<int>(new int(0), [job](int* value) {
             job();
             delete value;
         }));
     }},
};

class WorkPoolTest : public testing::TestWithParam<Starter> {};

// QPainter splits its larger fills over Qt's global pool and waits for them: work of ours
// queued there held the window's painting up.
TEST_P(WorkPoolTest, WorkRunsOnTheProgramsPoolAndLeavesQtsGlobalPoolFree)
{
    QSemaphore started;
    QSemaphore release;
    QThread* ranOn = nullptr;
    GetParam().start([&] {
        ranOn = QThread::currentThread();
        started.release();
        release.acquire();
    });
    ASSERT_TRUE(started.tryAcquire(1, 5000));
    EXPECT_TRUE(WorkPool::instance().contains(ranOn));
    EXPECT_FALSE(QThreadPool::globalInstance()->contains(ranOn));
    EXPECT_EQ(QThreadPool::globalInstance()->activeThreadCount(), 0);
    release.release();
    WorkPool::instance().waitForDone();
}

INSTANTIATE_TEST_SUITE_P(Starters, WorkPoolTest, testing::ValuesIn(kStarters),
                         [](const testing::TestParamInfo<Starter>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
