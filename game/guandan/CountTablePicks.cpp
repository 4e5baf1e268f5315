/*
 * Draws the cards of runs and straight flushes from a table that counts cards by value and colour.
 * RunShapeOf gives the shape, the window functions turn a start into value indices, and TakeRun or
 * TakeFlush appends what the table has and returns the number missing, which a caller can fill
 * with wild cards. The table is only read, so overlapping windows may draw the same cards. Each
 * window needs an empty result, because the colour check in TakeRun covers all the cards in it.
 */
#include "CountTablePicks.h"
#include "PlayResultEdit.h"

namespace {

constexpr uint8_t kRunValues = 13; // the ace to the king
constexpr uint8_t kAceTop = 14;    // the ace on top of a run
constexpr uint8_t kTakeOrder[] = {3, 0, 1, 2};

// The colour that every card but the wild card has, or kColourCount when
// they differ or there is no such card.
uint8_t SharedColour(const PlayResult& run, CardByte wildCard)
{
    // Inside the loop kColourCount means that no card has been seen yet; as the answer it means
    // that there is no shared colour.
    uint8_t shared = kColourCount;
    for (uint8_t i = 0; i < run.count; ++i) {
        const CardByte card = run.cards[i];
        if (card == wildCard) {
            continue;
        }
        const uint8_t colour = CGuanDanGameLogic::GetColourIndex(card);
        if (shared != kColourCount && shared != colour) {
            return kColourCount;
        }
        shared = colour;
    }
    return shared;
}

void TradeForOtherColour(const CardCountTable& table, CardByte wildCard, PlayResult& run)
{
    // Gaps do not matter here: four cards of one colour and a wild card would make a straight
    // flush too.
    const uint8_t shared = SharedColour(run, wildCard);
    if (shared == kColourCount) {
        return;
    }
    for (uint8_t i = 0; i < run.count; ++i) {
        const uint8_t valueIndex = CGuanDanGameLogic::GetValueIndex(run.cards[i]);
        for (uint8_t colour : kTakeOrder) {
            const CardByte other = CGuanDanGameLogic::MakeCard(valueIndex, colour);
            if (colour != shared && other != wildCard && table.values[valueIndex].colour[colour] > 0) {
                // One card of another colour is enough, so the first possible trade ends the
                // search. If no value has a second colour, the run stays in one colour.
                run.cards[i] = other;
                return;
            }
        }
    }
}

} // namespace

bool RunShapeOf(uint8_t type, RunShape& shape)
{
    switch (type) {
    case kTypeStraight:
    case kTypeStraightFlush:
        shape = {1, 5};
        return true;
    case kTypeTube:
        shape = {2, 3};
        return true;
    case kTypePlate:
        shape = {3, 2};
        return true;
    default:
        return false;
    }
}

uint8_t RunWindowCount(uint8_t length)
{
    // Gives 10 windows for length 5, 12 for length 3 and 13 for length 2. The ace is counted at
    // both ends.
    return length >= 1 && length <= kRunValues ? static_cast<uint8_t>(kRunValues + 2 - length) : 0;
}

uint8_t RunWindowValueIndex(uint8_t start, uint8_t position)
{
    // For the top straight, start 9 and position 4 give 13, which wraps to 0, the ace.
    return static_cast<uint8_t>((start + position) % kRunValues);
}

uint8_t FirstRunWindowAbove(uint8_t top, uint8_t length)
{
    if (top == 0) {
        return 0;
    }
    // Window w tops at the value w + length (the ace counting 14).
    const int topValue = top == 1 ? kAceTop : top;
    // Above a 9 with length 5 this gives window 5, the run from 6 to 10. An ace gives 14 - 5 + 1 =
    // 10, equal to the window count, so no window is left. Low tops can go below zero and are
    // raised to 0.
    const int first = topValue - length + 1;
    return static_cast<uint8_t>(first > 0 ? first : 0);
}

uint8_t TakeCardsOfValue(const CardCountTable& table, uint8_t valueIndex, uint8_t n, PlayResult& out)
{
    uint8_t taken = 0;
    for (uint8_t colour : kTakeOrder) {
        for (uint8_t copy = 0; copy < table.values[valueIndex].colour[colour] && taken < n; ++copy) {
            if (!AppendToPlay(out, CGuanDanGameLogic::MakeCard(valueIndex, colour))) {
                return taken;
            }
            ++taken;
        }
    }
    return taken;
}

uint8_t TakeRun(const CardCountTable& table, uint8_t start, uint8_t length, uint8_t groupSize,
                CardByte wildCard, PlayResult& out)
{
    uint8_t missing = 0;
    for (uint8_t position = 0; position < length; ++position) {
        const uint8_t valueIndex = RunWindowValueIndex(start, position);
        // Adds the shortfall of each value: a tube window holding 4-4-5-6-6 is missing one card.
        missing = static_cast<uint8_t>(missing + groupSize - TakeCardsOfValue(table, valueIndex, groupSize, out));
    }
    if (groupSize == 1) {
        TradeForOtherColour(table, wildCard, out);
    }
    return missing;
}

uint8_t TakeFlush(const CardCountTable& table, uint8_t start, uint8_t colourIndex, PlayResult& out)
{
    uint8_t missing = 0;
    for (uint8_t position = 0; position < kFlushLength; ++position) {
        const uint8_t valueIndex = RunWindowValueIndex(start, position);
        // Takes one card for a value even when the table counts two copies of it.
        if (table.values[valueIndex].colour[colourIndex] > 0) {
            AppendToPlay(out, CGuanDanGameLogic::MakeCard(valueIndex, colourIndex));
        } else {
            ++missing;
        }
    }
    return missing;
}
