#pragma once

#include "CGuanDanGameLogic.h"

#include <cstdint>

// Picking the cards of a play out of a count table (value index 0 the ace
// ... 12 the king). The cards of a value are taken colour by colour in the
// order 3, 0, 1, 2, so the wild card's colour comes last.


constexpr uint8_t kSuitColours = 4; // colour indices 0 to 3
constexpr uint8_t kFlushLength = 5;

// The shape of a run: groupSize cards of each of length consecutive values.
struct RunShape {
    uint8_t groupSize;
    uint8_t length;
};
// Straights and straight flushes (1 x 5), tubes (2 x 3), plates (3 x 2);
// false for the other types.
bool RunShapeOf(uint8_t type, RunShape& shape);

// Runs of length consecutive values stand on windows: window start covers
// the value indices start, start + 1, ... going round from the king to the
// ace, so window 0 is the run from the ace up and the last window ends on
// the ace. Windows are numbered by rising top.
uint8_t RunWindowCount(uint8_t length);
uint8_t RunWindowValueIndex(uint8_t start, uint8_t position);
// The first window whose top value is above top: 0 for any, 1 (the ace,
// the top of the highest run) leaves none.
uint8_t FirstRunWindowAbove(uint8_t top, uint8_t length);

// Appends up to n cards of the value to out; returns how many it took.
uint8_t TakeCardsOfValue(const CardCountTable& table, uint8_t valueIndex, uint8_t n, PlayResult& out);

// Appends groupSize cards of each value of the window, as far as the table
// has them, and returns how many are missing. A straight (groupSize 1)
// whose cards, wildCard aside, would all share one colour would be a
// straight flush: one card is traded for another colour of its value when
// the table has one.
uint8_t TakeRun(const CardCountTable& table, uint8_t start, uint8_t length, uint8_t groupSize,
                CardByte wildCard, PlayResult& out);

// Appends the cards of one colour in the five values of the window and
// returns how many are missing.
uint8_t TakeFlush(const CardCountTable& table, uint8_t start, uint8_t colourIndex, PlayResult& out);
