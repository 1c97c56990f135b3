#pragma once

// Hands the heap's free pages back to the system after a large read was let go (the whole
// archive copy, a page left in the shell), so that the resident size follows what is held.
// The allocator keeps freed memory otherwise. Runs on a worker thread; requests made while one
// runs are folded into it.
namespace HeapReturn {

void soon();
// Large blocks (a PDF being written, a photo read whole) get pages of their own instead of a
// piece of a thread's heap. Growing one then moves no bytes while that heap is locked, and the
// window's thread, which takes that lock to free what a worker made, never waits on the copy.
// Called once at start.
void mapLargeBlocks();
// Blocks from this size up get pages of their own.
constexpr int kLargeBlockBytes = 1 << 20;
// Requests run so far; a test seam.
int passes();

}  // namespace HeapReturn
