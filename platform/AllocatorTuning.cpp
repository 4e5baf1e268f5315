#include "AllocatorTuning.h"

#include <malloc.h>

namespace platform {

void keepFreedMemoryForReuse() {
    constexpr int largestHeapBlock = 4 << 20;
    constexpr int keptFreeMemory = 64 << 20;
    mallopt(M_MMAP_THRESHOLD, largestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, keptFreeMemory);
}

} // namespace platform
