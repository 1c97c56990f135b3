#pragma once

// Hands the heap's free pages back to the system after a large read was let go (the whole
// archive copy, a page left in the shell), so that the resident size follows what is held. The allocator keeps freed
// memory otherwise. Runs on a worker thread; requests made while one runs are folded into it.
namespace HeapReturn {

// Set once at the program's start: a block of four megabytes or more (a read's list of rows) is
// mapped on its own and handed back as soon as it is freed. Left to itself the allocator
// raises that bar after each such block and then keeps the freed lists in its heaps, tens of
// megabytes after a tour of the pages.
void configure();
void soon();
// Requests run so far; a test seam.
int passes();

}  // namespace HeapReturn
