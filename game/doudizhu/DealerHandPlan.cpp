/*
 * Stores the plays of a split hand in fixed arrays, where count alone marks which entries are
 * valid.
 */
#include "DealerHandPlan.h"

#include <cstring>

namespace ddzdealer {

uint8_t* PlanGroup::append(uint8_t firstValue, uint8_t length)
{
    if (count >= kMaxEntries) {
        return nullptr;
    }
    uint8_t* entry = entries[count];
    // Only byte 0 is written; the caller adds wing values through the returned pointer.
    entry[0] = firstValue;
    lengths[count] = length;
    ++count;
    return entry;
}

void PlanGroup::clearEntries()
{
    count = 0;
    std::memset(lengths, 0, sizeof(lengths));
    std::memset(entries, 0, sizeof(entries));
}

bool PlanGroup::holdsValue(int value) const
{
    for (int i = 0; i < count; ++i) {
        // Wing values are not compared, and a run from 3 to 7 matches only 3.
        if (entries[i][0] == value) {
            return true;
        }
    }
    return false;
}

void HandPlan::reset()
{
    std::memset(groups, 0, sizeof(groups));
    for (int group = Single; group <= Rocket; ++group) {
        groups[group].type = static_cast<uint8_t>(group);
    }
}

} // namespace ddzdealer
