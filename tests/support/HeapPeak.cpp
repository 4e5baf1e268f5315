/*
 * Measures the most heap a thread holds at once during a HeapPeak's life, through the sanitizer's
 * allocation hooks; in a build without them nothing is counted and the peak stays 0. The objects
 * of a thread share one count that each constructor resets, so their lives must not overlap.
 */
#include "HeapPeak.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HEAP_PEAK_HOOKS 1
// The sanitizer runtime's allocator interface (GCC ships no header for it).
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                               void (*free_hook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* pointer);
}
#endif

namespace {

struct Count {
    bool on = false;
    long long held = 0;
    long long peak = 0;
};
// Per thread, so allocations of other threads do not disturb the figure.
thread_local Count count;

} // namespace

#ifdef HEAP_PEAK_HOOKS
namespace {

void onMalloc(const volatile void*, std::size_t size) {
    if (!count.on) return;
    count.held += static_cast<long long>(size);
    if (count.held > count.peak) count.peak = count.held;
}

void onFree(const volatile void* pointer) {
    if (!count.on || !pointer) return;
    // Freeing a block from before the count began can take `held` below zero, hence the signed
    // type.
    count.held -= static_cast<long long>(__sanitizer_get_allocated_size(pointer));
}

} // namespace

bool HeapPeak::available() {
    // The static installs the hooks once per process; afterwards `on` alone decides whether they
    // count.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
    return installed;
}
#else
bool HeapPeak::available() { return false; }
#endif

HeapPeak::HeapPeak() { count = Count{available(), 0, 0}; }

HeapPeak::~HeapPeak() { count.on = false; }

std::size_t HeapPeak::bytes() const { return static_cast<std::size_t>(count.peak); }
