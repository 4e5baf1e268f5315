/*
 * Sets the C library's heap thresholds for the whole process; the scoped type lowers one and
 * restores it, but only after tuning.
 */
#include "AllocatorTuning.h"

#include <malloc.h>

namespace platform {

namespace {

constexpr int largestHeapBlock = 4 << 20;
constexpr int largestBlockBesideMapped = 64 << 10;
bool tuned = false;

} // namespace

void keepFreedMemoryForReuse() {
    constexpr int keptFreeMemory = 64 << 20;
    // Setting a threshold also stops glibc from adjusting it by itself.
    mallopt(M_MMAP_THRESHOLD, largestHeapBlock);
    mallopt(M_TRIM_THRESHOLD, keptFreeMemory);
    tuned = true;
}

LargeBlocksMappedApart::LargeBlocksMappedApart() {
    if (tuned) mallopt(M_MMAP_THRESHOLD, largestBlockBesideMapped);
}

LargeBlocksMappedApart::~LargeBlocksMappedApart() {
    if (tuned) mallopt(M_MMAP_THRESHOLD, largestHeapBlock);
}

} // namespace platform
