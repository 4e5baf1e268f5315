#pragma once

#include <cstdint>
#include <optional>

// Tells when a mark that moves with progress (a count of bytes) has stood
// still for more than a number of whole seconds on a seconds clock.
class StallWatch {
public:
    explicit StallWatch(int32_t limitSeconds) : limitSeconds_(limitSeconds) {}

    // True once the mark has kept its value for more than the limit. The
    // first look, and any look that finds another value, starts the count
    // again.
    bool stalled(uint64_t mark, int32_t now);
    // Forgets the count: the next look starts it.
    void reset() { since_.reset(); }

private:
    int32_t limitSeconds_;
    std::optional<int32_t> since_;
    uint64_t mark_ = 0;
};
