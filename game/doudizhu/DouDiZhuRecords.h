#pragma once

#include <cstdint>
#include <cstring>

#include "CardTypes.h"

// The fixed-width records the Dou Di Zhu rules work on. Their layouts are
// part of the rules' interface (the robot's search keeps hundreds of search
// states, and other engines read the tables), so every size is checked.
namespace GAME_LOGIC_DOUDIZHU {

// A hand holds the 17 dealt cards plus the 3 bottom cards.
constexpr uint8_t kMaxHandCards = 20;
// A play search answers into a 256-byte buffer: a count byte, then the cards.
constexpr int kPlayResultSize = 256;
constexpr int kDeckSize = 54;

// The play type of a list of cards; 0 also stands for "nothing to beat".
enum DdzCardType : uint8_t {
    Invalid = 0,
    Single = 1,
    Pair = 2,
    Triple = 3,
    Straight = 4,
    PairStraight = 5,
    TripleStraight = 6,
    TripleWithSingle = 7,
    TripleWithPair = 8,
    FourWithSingles = 9,
    FourWithPairs = 10,
    Bomb = 11,
    Rocket = 12,
};
constexpr int kPlayTypeCount = 13;

// A list split into runs of equal logic value. Block k of size s occupies
// bytes s*k .. s*k+s-1 of its array, in the order the list gave them.
struct BlockAnalysis {
    uint8_t fourCount;
    uint8_t tripleCount;
    uint8_t pairCount;
    uint8_t singleCount;
    CardByte fourCards[kMaxHandCards];
    CardByte tripleCards[kMaxHandCards];
    CardByte pairCards[kMaxHandCards];
    CardByte singleCards[kMaxHandCards];
};
static_assert(sizeof(BlockAnalysis) == 84, "BlockAnalysis keeps its 84-byte layout");

// All plays of one type. The record has room for 254 entries, but counts
// were signed bytes once, so a group never takes more than 127.
struct PlayGroup {
    static constexpr int kCapacity = 254;
    static constexpr uint8_t kEntryLimit = 127;

    uint8_t type;
    uint8_t count;
    uint8_t lengths[kCapacity];
    CardByte cards[kCapacity][kMaxHandCards];

    bool empty() const { return count == 0; }
};
static_assert(sizeof(PlayGroup) == 5336, "PlayGroup keeps its 5,336-byte layout");

// Plays listed by type: group k holds plays of type k, group 0 stays empty.
struct PlayTable {
    PlayGroup groups[kPlayTypeCount];

    // Only the headers: nothing reads an entry behind a group's count.
    void clear() {
        for (PlayGroup& group : groups) {
            group.type = 0;
            group.count = 0;
        }
    }

    // Appends a play to the group of its type; false once the group is full.
    bool append(uint8_t type, const CardByte* cards, uint8_t length) {
        PlayGroup& group = groups[type];
        if (group.count >= PlayGroup::kEntryLimit || length > kMaxHandCards) {
            return false;
        }
        group.type = type;
        group.lengths[group.count] = length;
        CardByte* row = group.cards[group.count];
        std::memcpy(row, cards, length);
        std::memset(row + length, 0, kMaxHandCards - length);
        ++group.count;
        return true;
    }

    bool full(uint8_t type) const { return groups[type].count >= PlayGroup::kEntryLimit; }
};
static_assert(sizeof(PlayTable) == 69368, "PlayTable keeps its 69,368-byte layout");

// One node of the robot's winning-chain search: what the seat still holds
// and every play of it.
struct SearchState {
    CardByte cards[kMaxHandCards];
    uint8_t count;
    PlayTable table;
};
static_assert(sizeof(SearchState) == 69389, "SearchState keeps its 69,389-byte layout");

} // namespace GAME_LOGIC_DOUDIZHU
