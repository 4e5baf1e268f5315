#pragma once

#include <cstdint>

// The record of plays into which the favoured-seat dealer splits a hand.
namespace ddzdealer {

// The plays of one type found in a hand. Entry i is entries[i] with
// lengths[i]: singles, pairs, triples and bombs hold their value in byte 0;
// runs hold their lowest value in byte 0 and the number of values as length;
// a triple with wings holds the triple (or the run's lowest value) in byte 0,
// the wing values after it and the number of triples as length.
struct PlanGroup {
    static constexpr int kMaxEntries = 20;
    static constexpr int kEntryBytes = 20;

    uint8_t type;
    uint8_t count;
    uint8_t lengths[kMaxEntries];
    uint8_t entries[kMaxEntries][kEntryBytes];

    // Appends an entry whose byte 0 is firstValue and returns its bytes, or
    // nullptr when the group is full.
    uint8_t* append(uint8_t firstValue, uint8_t length);
    // Drops every entry, keeping the type byte.
    void clearEntries();
    bool holdsValue(int value) const;
};

// A hand split into plays, one group per play type. Groups 0, 9 and 10 stay
// empty; the rocket group has no entries, only its count.
struct HandPlan {
    enum Group : uint8_t {
        Single = 1,
        Pair = 2,
        Triple = 3,
        Straight = 4,
        PairRun = 5,
        TripleRun = 6,
        TripleWithSingle = 7,
        TripleWithPair = 8,
        Bomb = 11,
        Rocket = 12,
    };
    static constexpr int kGroupCount = 13;

    PlanGroup groups[kGroupCount];

    PlanGroup& operator[](Group group) { return groups[group]; }
    const PlanGroup& operator[](Group group) const { return groups[group]; }

    // Empties every group and writes the type byte of groups 1 to 12.
    void reset();
};

static_assert(sizeof(PlanGroup) == 422, "PlanGroup keeps its 422-byte layout");
static_assert(sizeof(HandPlan) == 5486, "HandPlan keeps its 5,486-byte layout");

} // namespace ddzdealer
