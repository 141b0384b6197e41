#include "model/FreedMemory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

void keepFreedMemoryForReuse()
{
#if defined(M_MMAP_THRESHOLD) && defined(M_TRIM_THRESHOLD)
    // Blocks up to 32 MB (the most the allocator allows) come from the heap
    // rather than a mapping of their own, and up to 64 MB of free heap stay
    // with the program.
    constexpr int MappedFrom = 32 * 1024 * 1024;
    constexpr int TrimmedAbove = 64 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, MappedFrom);
    mallopt(M_TRIM_THRESHOLD, TrimmedAbove);
#endif
}
