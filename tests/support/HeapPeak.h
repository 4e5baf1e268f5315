#pragma once

#include <cstddef>

// While it lives, counts the heap the calling thread takes: the most bytes
// it held at once above what it held when the count began. The count goes
// through the sanitizer's allocation hooks, so only sanitized builds have it.
// One counts at a time.
class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    // Whether this build counts the heap.
    static bool available();
    std::size_t bytes() const;
};
