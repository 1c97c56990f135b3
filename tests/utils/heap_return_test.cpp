#include <gtest/gtest.h>

#include <cstdlib>

#include <malloc.h>

#include "utils/heap_return.h"

namespace {

// Bytes the allocator has mapped on their own, outside its heaps.
size_t mappedBytes()
{
    return mallinfo2().hblkhd;
}

}  // namespace

// Left to itself, glibc raises its bar for a block of its own to the size of each such block
// freed, and the next smaller block stays in the heap once freed. After configure a block of a
// four megabytes or more is always mapped on its own and handed back when freed.
TEST(HeapReturn, LargeBlocksAreMappedAndHandedBackEachTime)
{
    HeapReturn::configure();
    for (const size_t bytes :
         {size_t(16) << 20, size_t(6) << 20, size_t(5) << 20, size_t(4) << 20}) {
        const size_t before = mappedBytes();
        void* block = std::malloc(bytes);
        ASSERT_NE(block, nullptr);
        EXPECT_GE(mappedBytes(), before + bytes) << bytes;
        std::free(block);
        EXPECT_EQ(mappedBytes(), before) << bytes;
    }
}
