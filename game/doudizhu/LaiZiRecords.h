#pragma once

#include <cstdint>

#include "CardTypes.h"
#include "DouDiZhuRecords.h"

// The fixed-width records of the LaiZi (wild-card) rules.
namespace GAME_LOGIC_LAIZIDOUDIZHU {

using GAME_LOGIC_DOUDIZHU::kMaxHandCards;

// The play types of the wild-card rules. 0 to 10 mean what the plain rules
// mean by them; bombs and the rocket are numbered apart.
enum LaiZiCardType : uint8_t {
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
    SoftBomb = 11,  // four of a value made with one to three wild cards
    Bomb = 12,      // four of a value without a wild card
    LaiZiBomb = 13, // the four wild cards
    Rocket = 14,    // big joker then small joker
};

// A type set holds bit t for every type t that a play can be read as.
constexpr uint32_t typeBit(uint8_t type) { return 1u << type; }
constexpr bool hasType(uint32_t typeSet, uint8_t type) { return (typeSet & typeBit(type)) != 0; }

// Blocks of equal logic value, appended analysis after analysis: one record
// can hold the blocks of many candidate readings of a play. An append that
// does not fit is dropped and not counted, so every count covers only what
// its area really holds.
struct LaiZiBlockAnalysis {
    int32_t fourCount;
    int32_t tripleCount;
    int32_t pairCount;
    int32_t singleCount;
    CardByte fourCards[1024];
    CardByte tripleCards[2048];
    CardByte pairCards[2048];
    CardByte singleCards[4096];

    // The area of the blocks of one size (1 to 4 cards).
    struct Area {
        int32_t* count;
        CardByte* cards;
        int capacity; // whole blocks the area holds
    };
    Area area(int blockSize) {
        switch (blockSize) {
        case 4:
            return {&fourCount, fourCards, sizeof(fourCards) / 4};
        case 3:
            return {&tripleCount, tripleCards, sizeof(tripleCards) / 3};
        case 2:
            return {&pairCount, pairCards, sizeof(pairCards) / 2};
        default:
            return {&singleCount, singleCards, sizeof(singleCards)};
        }
    }
    // Forgets every block without clearing the areas: readers look only
    // at what the counts cover.
    void clearCounts() { fourCount = tripleCount = pairCount = singleCount = 0; }
};
static_assert(sizeof(LaiZiBlockAnalysis) == 9232, "LaiZiBlockAnalysis keeps its 9,232-byte layout");

// The answer of the play search: a count, then the cards to put down.
struct LaiZiPlayResult {
    uint8_t cardCount;
    CardByte cards[kMaxHandCards];
};
static_assert(sizeof(LaiZiPlayResult) == 21, "LaiZiPlayResult keeps its 21-byte layout");

} // namespace GAME_LOGIC_LAIZIDOUDIZHU
