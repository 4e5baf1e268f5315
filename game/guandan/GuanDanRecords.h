#pragma once

#include "CardTypes.h"

#include <cstddef>
#include <cstdint>

// Sizes, card types and analysis records of the GuanDan rules.

constexpr uint8_t kMaxHandCards = 27;  // one seat's share of the 108 cards
constexpr uint8_t kMaxPlayCards = 28;  // the longest list any rules operation works on
constexpr uint8_t kMaxGroupSize = 10;  // the longest bomb
constexpr uint8_t kValueCount = 15;    // ace ... king, small joker, big joker
// Card faces (the low nibble of a card byte) that the rules single out.
constexpr uint8_t kAceValue = 1;
constexpr uint8_t kTwoValue = 2;
constexpr uint8_t kKingValue = 13;
constexpr uint8_t kSmallJokerValue = 14;
constexpr uint8_t kBigJokerValue = 15;
constexpr uint8_t kColourCount = 5;    // four suits, then the jokers' colour
constexpr uint8_t kJokerColourIndex = 4;

// The play types, weakest class first.
enum GuanDanCardType : uint8_t {
    kTypeInvalid = 0,
    kTypeSingle = 1,
    kTypePair = 2,
    kTypeTriple = 3,
    kTypeStraight = 4,
    kTypeTube = 5,  // three consecutive pairs
    kTypePlate = 6, // two consecutive triples
    kTypeTripleWithPair = 7,
    kTypeStraightFlush = 8,
    kTypeBomb = 9,
    kTypeFourJokers = 10,
};
constexpr uint8_t kCardTypeCount = 11;

// A chosen play: its card count (0 for a pass) and its cards, the rest zero.
struct PlayResult {
    uint8_t count;
    CardByte cards[kMaxPlayCards];
};
static_assert(sizeof(PlayResult) == 29, "a play result is 29 bytes");

// How many cards of each value and colour a list holds, indexed by value
// index (card value - 1: 0 the ace ... 12 the king, 13 and 14 the jokers) and
// colour index (card >> 4). Byte 0 is the total; value index i then occupies
// six bytes: its five colour counts, then its own count.
struct CardCountTable {
    struct ValueCounts {
        uint8_t colour[kColourCount];
        uint8_t count;
    };
    uint8_t total;
    ValueCounts values[kValueCount];
};
static_assert(sizeof(CardCountTable) == 91, "count table is 91 bytes");
static_assert(offsetof(CardCountTable, values) == 1, "value counts follow the total");

// The runs of equal logic value of a sorted list: groupCount[k] groups of
// exactly k + 1 cards, whose cards stand one group after the other in
// groupCards[k].
struct ValueGroups {
    uint8_t groupCount[kMaxGroupSize];
    CardByte groupCards[kMaxGroupSize][kMaxPlayCards];
};
static_assert(sizeof(ValueGroups) == 290, "value groups are 290 bytes");

// A list split into its wild cards and the other cards, both in list order.
struct WildSplitResult {
    uint8_t wildCount;
    uint8_t otherCount;
    CardByte wildCards[2];
    CardByte otherCards[kMaxPlayCards];
};
static_assert(sizeof(WildSplitResult) == 32, "wild split is 32 bytes");
