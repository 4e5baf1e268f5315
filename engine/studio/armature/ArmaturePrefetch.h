#pragma once

// Asks the processor to start fetching every cache line of a range of
// memory. An armature's frame walks many small objects scattered over the
// heap (bones, their tweens, display managers and world records); asking
// for all of one armature's first lets their fetches overlap instead of
// each waiting in turn.

#include <cstddef>

namespace cocostudio {

inline void prefetchArmatureBytes(const void* begin, const void* end) {
    constexpr std::ptrdiff_t cacheLine = 64;
    const char* first = static_cast<const char*>(begin);
    const char* last = static_cast<const char*>(end);
    for (const char* line = first; line < last; line += cacheLine) __builtin_prefetch(line);
    if (last > first) __builtin_prefetch(last - 1);
}

template <class T>
void prefetchArmatureObject(const T* object) {
    if (object) prefetchArmatureBytes(object, object + 1);
}

} // namespace cocostudio
