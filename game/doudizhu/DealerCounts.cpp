/*
 * Counts, merges and moves cards as per-value numbers, so a move is one decrement and one
 * increment and the sum of both vectors stays the same. A random move picks a held value first and
 * hands its index to the checked move, which turns away the -1 of an empty source.
 */
#include "DealerCounts.h"

#include "GameRandom.h"

namespace ddzdealer {

int totalCards(const CountVector& counts)
{
    int total = 0;
    for (uint8_t count : counts) {
        total += count;
    }
    return total;
}

void addCounts(CountVector& to, const CountVector& from)
{
    for (int value = 0; value < kValueIndexCount; ++value) {
        to[value] = static_cast<uint8_t>(to[value] + from[value]);
    }
}

int randomBelow(int bound)
{
    return gamerandom::next() % bound;
}

int pickHeldValue(const CountVector& counts, int range, int excluded)
{
    if (range <= 0 || range > kValueIndexCount) {
        return -1;
    }
    // With range 15 and start 13 the order is 13, 14, 0, 1 and on to 12, so a value behind a gap
    // of absent ones is picked more often.
    const int start = randomBelow(range);
    for (int step = 0; step < range; ++step) {
        const int value = (start + step) % range;
        if (value != excluded && counts[value] > 0) {
            return value;
        }
    }
    return -1;
}

bool moveOneCount(CountVector& from, CountVector& to, int valueIndex)
{
    if (valueIndex < 0 || valueIndex >= kValueIndexCount || from[valueIndex] == 0) {
        return false;
    }
    --from[valueIndex];
    ++to[valueIndex];
    return true;
}

int moveRandomCount(CountVector& from, CountVector& to)
{
    const int value = pickHeldValue(from, kValueIndexCount);
    moveOneCount(from, to, value);
    return value;
}

} // namespace ddzdealer
