#pragma once

// Hands the heap's free pages back to the system after a large read was let go (the whole
// archive copy, a page left in the shell), so that the resident size follows what is held.
// The allocator keeps freed memory otherwise. Runs on a worker thread; requests made while one
// runs are folded into it.
namespace HeapReturn {

void soon();
// Requests run so far; a test seam.
int passes();

}  // namespace HeapReturn
