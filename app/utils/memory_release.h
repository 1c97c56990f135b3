#pragma once

// Hands the memory the allocator keeps free back to the system. A closed screen's models are
// freed, but the allocator would otherwise keep their pages and the resident size would stay
// at its highest; called once a page has gone.
class MemoryRelease {
public:
    static void releaseFreed();
};
