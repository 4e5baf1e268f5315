/*
 * Times how long a mark stands still, subtracting in 64 bits to avoid overflow.
 */
#include "StallWatch.h"

bool StallWatch::stalled(uint64_t mark, int32_t now) {
    if (!since_ || mark != mark_) {
        since_ = now;
        mark_ = mark;
        return false;
    }
    return int64_t(now) - int64_t(*since_) > limitSeconds_;
}
