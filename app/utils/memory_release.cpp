/*
 * Gives free heap memory back through glibc's malloc_trim; on other C libraries the call does
 * nothing.
 */
#include "utils/memory_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void MemoryRelease::releaseFreed()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
