// Plain searches: runs, triples with pair and straight flushes made of the
// cards as they are, level cards at their own value.
#include "CGuanDanGameLogic.h"
#include "CountTablePicks.h"

namespace {

constexpr uint8_t kAceIndex = 0;
constexpr uint8_t kKingIndex = 12;
// Marks a triple or pair not found yet; real value indices end at 12, so it cannot clash with one.
constexpr uint8_t kNone = 0xFF;

} // namespace

// Tries the windows upward from the first whose top exceeds the requested one, so the first
// complete window is the lowest answer and no comparison with the turn is needed. Straight flushes
// are refused because they have their own search.
bool CGuanDanGameLogic::SearchRun(const CardByte* hand, uint8_t count, uint8_t top, uint8_t type,
                                  PlayResult& out) const
{
    out = PlayResult{};
    RunShape shape{};
    if (type == kTypeStraightFlush || !RunShapeOf(type, shape) || count > kMaxPlayCards || shape.groupSize * shape.length > count) {
        return false;
    }
    CardCountTable table;
    BuildCountTable(hand, count, table);
    for (uint8_t start = FirstRunWindowAbove(top, shape.length); start < RunWindowCount(shape.length); ++start) {
        PlayResult run{};
        // A straight whose cards can only share one colour is a straight flush: the next window is tried.
        if (TakeRun(table, start, shape.length, shape.groupSize, WildCard(), run) == 0 &&
            GetPlayType(run.cards, run.count) == type) {
            SortCardList(run.cards, run.count, 0);
            out = run;
            return true;
        }
    }
    return false;
}

bool CGuanDanGameLogic::SearchTripleWithPair(const CardByte* hand, uint8_t count, CardByte tripleCard,
                                             PlayResult& out) const
{
    out = PlayResult{};
    if (count < 5 || count > kMaxPlayCards) {
        return false;
    }
    CardCountTable table;
    BuildCountTable(hand, count, table);
    // The 2 to the king without the level value, then the ace, then the level value: lowest first.
    const uint8_t levelIndex = static_cast<uint8_t>(mainValue - 1);
    // At most 13 entries are used. At level 5 the order is 2, 3, 4, 6 to king, ace, 5; when the
    // ace is the level value it is already last and is not added again.
    uint8_t order[kKingIndex + 2];
    uint8_t orderCount = 0;
    for (uint8_t valueIndex = 1; valueIndex <= kKingIndex; ++valueIndex) {
        if (valueIndex != levelIndex) {
            order[orderCount++] = valueIndex;
        }
    }
    order[orderCount++] = kAceIndex;
    if (levelIndex > kAceIndex && levelIndex <= kKingIndex) {
        order[orderCount++] = levelIndex;
    }

    uint8_t triple = kNone;
    uint8_t pair = kNone;
    for (uint8_t i = 0; i < orderCount && (triple == kNone || pair == kNone); ++i) {
        const uint8_t valueIndex = order[i];
        const uint8_t cards = table.values[valueIndex].count;
        // Colour 0 will do for the comparison, since the logic value does not depend on the suit.
        const bool beats = tripleCard == 0 || CompareSingle(tripleCard, MakeCard(valueIndex, 0));
        // Exactly three cards are required, so values held four or more times are not broken up. A
        // triple too low to win can still give the pair: against a triple of 8, a hand with 5-5-5
        // and 9-9-9 takes 5 as the pair and then 9 as the triple. Jokers are not in the order, so
        // they never form the pair.
        if (triple == kNone && cards == 3 && beats) {
            triple = valueIndex;
        } else if (pair == kNone && (cards == 2 || cards == 3)) {
            pair = valueIndex;
        }
    }
    if (triple == kNone || pair == kNone) {
        return false;
    }
    TakeCardsOfValue(table, triple, 3, out);
    TakeCardsOfValue(table, pair, 2, out);
    SortCardList(out.cards, out.count, 0);
    return true;
}

// The window loop is the outer one, so a lower top wins whatever its suit, and the colour index
// only decides between flushes of equal top.
bool CGuanDanGameLogic::SearchStraightFlush(const CardByte* hand, uint8_t count, uint8_t top,
                                            PlayResult& out) const
{
    out = PlayResult{};
    if (count < kFlushLength || count > kMaxPlayCards) {
        return false;
    }
    CardCountTable table;
    BuildCountTable(hand, count, table);
    for (uint8_t start = FirstRunWindowAbove(top, kFlushLength); start < RunWindowCount(kFlushLength); ++start) {
        for (uint8_t colour = 0; colour < kSuitColours; ++colour) {
            // A fresh record for each attempt, so nothing from a failed suit carries over into the
            // next one.
            PlayResult flush{};
            if (TakeFlush(table, start, colour, flush) == 0) {
                SortCardList(flush.cards, flush.count, 0);
                out = flush;
                return true;
            }
        }
    }
    return false;
}
