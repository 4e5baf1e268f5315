#pragma once

// Asks the processor to start fetching every cache line of a range of
// memory. An armature's frame walks many small objects scattered over the
// heap (bones, their tweens, display managers and world records); asking
// for all of one armature's first lets their fetches overlap instead of
// each waiting in turn.

#include <cstddef>

namespace cocostudio {

// One cache line. GCC gives a prefetch no effect of its own, so it takes a
// function that only prefetches for a pure one and drops every call to it
// whose result goes unused, wherever it compiles the caller together with
// the callee (in one file or one unity batch), so the fetches would come and
// go with the way the engine's sources are batched. The empty volatile
// statement is an effect that no build may drop; it emits no instruction.
inline void prefetchArmatureLine(const void* line) {
    __builtin_prefetch(line);
    asm volatile("");
}

inline void prefetchArmatureBytes(const void* begin, const void* end) {
    constexpr std::ptrdiff_t cacheLine = 64;
    const char* first = static_cast<const char*>(begin);
    const char* last = static_cast<const char*>(end);
    for (const char* line = first; line < last; line += cacheLine) prefetchArmatureLine(line);
    if (last > first) prefetchArmatureLine(last - 1);
}

template <class T>
void prefetchArmatureObject(const T* object) {
    if (object) prefetchArmatureBytes(object, object + 1);
}

} // namespace cocostudio
