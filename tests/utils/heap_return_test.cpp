#include <QByteArray>
#include <QThread>

#include <gtest/gtest.h>

#include "utils/heap_return.h"

#if defined(__GLIBC__)
#include <malloc.h>

namespace {

// Blocks held on their own pages right now.
size_t mappedBlocks()
{
    return mallinfo2().hblks;
}

// A block of `bytes`, its pages touched, made on a worker thread as a PDF's buffer is.
QByteArray madeOnAWorker(qsizetype bytes)
{
    QByteArray block;
    QThread* worker = QThread::create([&block, bytes] { block = QByteArray(bytes, 'x'); });
    worker->start();
    worker->wait();
    delete worker;
    return block;
}

// Once a block of about 24 MB was let go, the allocator's own rule takes every smaller block
// from a thread's heap, where growing it copies it with that heap locked.
TEST(HeapReturn, LargeBlocksKeepPagesOfTheirOwnAfterABiggerOneWasLetGo)
{
    HeapReturn::mapLargeBlocks();
    madeOnAWorker(24 << 20);
    const qsizetype sizes[] = {HeapReturn::kLargeBlockBytes, 4 << 20, 16 << 20};
    for (const qsizetype size : sizes) {
        const size_t before = mappedBlocks();
        const QByteArray mine(size, 'z');
        EXPECT_EQ(mappedBlocks(), before + 1) << size;
        const QByteArray workers = madeOnAWorker(size);
        EXPECT_EQ(mappedBlocks(), before + 2) << size;
    }
}

}  // namespace
#endif
