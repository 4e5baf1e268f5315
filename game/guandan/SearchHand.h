#pragma once

#include "GuanDanRecords.h"

#include <cstdint>

class CGuanDanGameLogic;

// What the play searches read from a hand, worked out once per search.
struct SearchHand {
    CardByte cards[kMaxPlayCards]; // the hand, sorted with mode 0
    uint8_t count;
    ValueGroups groups;            // of cards
    CardCountTable table;          // of cards
    CardByte wildCard;
    uint8_t wildCount;             // at most 2
    CardByte plain[kMaxPlayCards]; // the hand without wild cards and jokers, sorted with mode 0
    uint8_t plainCount;
    ValueGroups plainGroups;       // of plain
    CardCountTable plainTable;     // of plain
};

// Fills out from a hand; false for a list that no deal can give (more than
// 28 cards, a byte that is not a card, a card more than twice).
bool BuildSearchHand(const CGuanDanGameLogic& logic, const CardByte* hand, uint8_t count, SearchHand& out);

// The number of groups of size cards, and the index-th of them (0 the
// highest; index groupCount - 1 the lowest).
uint8_t GroupCount(const ValueGroups& groups, uint8_t size);
const CardByte* GroupAt(const ValueGroups& groups, uint8_t size, uint8_t index);
