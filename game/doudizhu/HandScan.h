#pragma once

#include "CDouDiZhuGameLogic.h"
#include "CardBuffer.h"
#include "DouDiZhuRecords.h"

// Small scans over hands that the rules' extractors, listings and searches
// share. Hands here are sorted as SortCardList mode 0 leaves them.
namespace GAME_LOGIC_DOUDIZHU::handscan {

constexpr int kLowestValue = 3;
constexpr int kValueAce = 14;
constexpr int kValueTwo = 15;
constexpr int kValueSmallJoker = 16;
constexpr int kSuitCount = 4;

inline int logicValue(CardByte card) { return CDouDiZhuGameLogic::GetCardLogicValue(card); }
// The low nibble: 1 to 13, 14 for the small joker, 15 for the big joker.
inline int face(CardByte card) { return card & 0x0F; }

// Sorted copy of a list; empty when the list is longer than a hand.
CardBuffer sortedHand(const CardByte* cards, uint8_t count);
// The hand without the play's cards, order kept; the whole hand when it
// does not hold them all.
CardBuffer handWithout(const CardByte* hand, uint8_t count, const CardByte* play, uint8_t playCount);
inline CardBuffer handWithout(const CardBuffer& hand, const CardBuffer& play) {
    return handWithout(hand.cards, hand.count, play.cards, play.count);
}

// True when blocks of the given size (triples, pairs, singles) form a run:
// the top below the two, each next block one logic value lower.
bool isRunFromTop(const CardByte* blockCards, uint8_t blockCount, uint8_t blockSize);

// Length of the run of equal logic values that starts at index i.
int runLength(const CardByte* cards, uint8_t count, int i);
// Index of the first card below the two (0 when there is none): runs never
// take twos or jokers.
uint8_t firstIndexBelowTwo(const CardBuffer& hand);
// The cards from `start` on.
CardBuffer tailFrom(const CardBuffer& hand, uint8_t start);

// An extractor of the rules (GetAllBombs, GetAllPairs, ...) over a copy.
using Extractor = void (*)(const CardByte* hand, uint8_t count, CardByte* out, uint8_t& outCount);
CardBuffer extract(Extractor extractor, const CardBuffer& hand);

// The first `take` cards of every value held between minRun and maxRun times.
CardBuffer extractRuns(const CardBuffer& hand, int minRun, int maxRun, int take);

// Takes runs of consecutive values out of a copy of the hand, from the top:
// width cards of each value (its first ones), at least minCards cards a run;
// a gap restarts the run. The scan starts below the twos and repeats while
// minCards cards remain. Returns how many runs were taken.
constexpr int kMaxValueRuns = kMaxHandCards / 5;
int collectValueRuns(const CardBuffer& hand, uint8_t width, uint8_t minCards,
                     CardBuffer (&runs)[kMaxValueRuns]);

// True when the hand begins with the big and the small joker.
inline bool beginsWithRocket(const CardBuffer& hand) {
    return hand.count >= 2 && hand.cards[0] == kBigJoker && hand.cards[1] == kSmallJoker;
}

} // namespace GAME_LOGIC_DOUDIZHU::handscan
