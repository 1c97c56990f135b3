#include "utils/heap_return.h"

#include <QThreadPool>

#include <atomic>

#include "utils/work_pool.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

std::atomic<bool> g_heapReturnQueued{false};
std::atomic<int> g_heapReturnPasses{0};

}  // namespace

void HeapReturn::soon()
{
    if (g_heapReturnQueued.exchange(true)) {
        return;
    }
    WorkPool::instance().start([] {
        g_heapReturnQueued.store(false);
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        ++g_heapReturnPasses;
    });
}

void HeapReturn::mapLargeBlocks()
{
#if defined(__GLIBC__)
    // A fixed threshold: the allocator would otherwise raise it after the first large block
    // is let go, and later large blocks would come from the heap again.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

int HeapReturn::passes()
{
    return g_heapReturnPasses.load();
}
