#include "base/LargePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace cocos2d {

namespace {

constexpr std::size_t largePageBytes = std::size_t(2) << 20;

} // namespace

// The advice takes whole pages: the block's first and last partial ones stay out.
void preferLargePages(void* bytes, std::size_t length) {
#ifdef MADV_HUGEPAGE
    if (length < largePageBytes) return;
    const auto pageBytes = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes);
    const std::uintptr_t first = (start + pageBytes - 1) & ~(pageBytes - 1);
    const std::uintptr_t end = (start + length) & ~(pageBytes - 1);
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)bytes;
    (void)length;
#endif
}

} // namespace cocos2d
