// Card arithmetic: logic values, blocks, play types, comparison, sorting
// and removal. Pure functions of their arguments.
#include "CDouDiZhuGameLogic.h"

#include <cstring>
#include <utility>

#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using handscan::isRunFromTop;
using handscan::logicValue;

// Expects at least one four among the blocks. Six cards need two different singles beside the
// four, so 8 8 8 8 5 5 is Invalid, while 8 8 8 8 5 5 3 3 passes as a four with pairs.
uint8_t fourBasedType(const BlockAnalysis& blocks, uint8_t count) {
    if (blocks.fourCount != 1) {
        return Invalid; // two fours are never one play
    }
    if (count == 4) {
        return Bomb;
    }
    if (count == 6 && blocks.singleCount == 2) {
        return FourWithSingles;
    }
    if (count == 8 && blocks.pairCount == 2) {
        return FourWithPairs;
    }
    return Invalid;
}

// Expects at least one triple and no four, which GetCardType has ruled out beforehand. The number
// of triples fixes the permitted sizes: two triples make a play with 6, 8 or 10 cards.
uint8_t tripleBasedType(const BlockAnalysis& blocks, uint8_t count) {
    const uint8_t triples = blocks.tripleCount;
    if (triples == 1 && count == 3) {
        return Triple;
    }
    // A single triple takes attachments whatever its value; a run of them
    // must descend from below the two.
    if (triples >= 2 && !isRunFromTop(blocks.tripleCards, triples, 3)) {
        return Invalid;
    }
    // A lone triple has already returned above, so this is a run of two or more.
    if (count == 3 * triples) {
        return TripleStraight;
    }
    // The attachments are not checked further, so a pair counts as two singles: 7 7 7 6 6 6 5 5
    // has 4 * 2 cards and is accepted.
    if (count == 4 * triples) {
        return TripleWithSingle;
    }
    if (count == 5 * triples && blocks.pairCount == triples) {
        return TripleWithPair;
    }
    return Invalid;
}

// With attachments the first card may not be the one that ranks the play: K 5 5 5 starts with the
// king but must compare as a 5, so the value comes from the triple or four block. Other types rank
// by their first card, which requires cards sorted from high to low.
int compareTopOf(uint8_t type, const CardByte* cards, uint8_t count) {
    if (type == TripleWithSingle || type == TripleWithPair || type == FourWithSingles ||
        type == FourWithPairs) {
        BlockAnalysis blocks;
        CDouDiZhuGameLogic::AnalyseBlocks(cards, count, blocks);
        const bool byTriple = type == TripleWithSingle || type == TripleWithPair;
        return logicValue(byTriple ? blocks.tripleCards[0] : blocks.fourCards[0]);
    }
    return logicValue(cards[0]);
}

} // namespace

uint8_t CDouDiZhuGameLogic::GetCardColor(CardByte card) { return cardColor(card); }

uint8_t CDouDiZhuGameLogic::GetCardValue(CardByte card) { return cardValue(card); }

bool CDouDiZhuGameLogic::IsValidCard(CardByte card) {
    if (card == kSmallJoker || card == kBigJoker) {
        return true;
    }
    const uint8_t value = cardValue(card);
    return cardColor(card) <= 0x30 && value >= 1 && value <= 13;
}

// Splits the cards into runs of equal logic value and files each run by its length. Equal values
// must be adjacent, otherwise one value ends up in several blocks. Counts are blocks, not cards: K
// K 5 5 5 3 gives one pair, one triple and one single. An oversized count returns false with out
// zeroed.
bool CDouDiZhuGameLogic::AnalyseBlocks(const CardByte* cards, uint8_t count, BlockAnalysis& out) {
    std::memset(&out, 0, sizeof(out));
    if (count > kMaxHandCards) {
        return false;
    }
    CardByte* arrays[4] = {out.singleCards, out.pairCards, out.tripleCards, out.fourCards};
    uint8_t* counts[4] = {&out.singleCount, &out.pairCount, &out.tripleCount, &out.fourCount};
    for (int i = 0; i < count;) {
        const int value = logicValue(cards[i]);
        int run = 1;
        while (i + run < count && logicValue(cards[i + run]) == value) {
            ++run;
        }
        if (run <= 4) { // a longer run cannot come from one deck and is left out
            uint8_t& blocks = *counts[run - 1];
            // Each block takes run bytes, so the second triple starts at offset 3 of tripleCards.
            // Blocks keep the order of the input.
            std::memcpy(arrays[run - 1] + blocks * run, cards + i, run);
            ++blocks;
        }
        i += run;
    }
    return true;
}

// Expects cards sorted from high to low; a rocket with the small joker first would come out as
// Invalid. Blocks are tested from the largest down, so a hand with a four is never considered as a
// triple or a run.
uint8_t CDouDiZhuGameLogic::GetCardType(const CardByte* cards, uint8_t count) {
    if (count == 0 || count > kMaxHandCards) {
        return Invalid;
    }
    if (count == 1) {
        return Single;
    }
    if (count == 2) {
        if (cards[0] == kBigJoker && cards[1] == kSmallJoker) {
            return Rocket;
        }
        return logicValue(cards[0]) == logicValue(cards[1]) ? Pair : Invalid;
    }
    BlockAnalysis blocks;
    AnalyseBlocks(cards, count, blocks);
    if (blocks.fourCount >= 1) {
        return fourBasedType(blocks, count);
    }
    if (blocks.tripleCount >= 1) {
        return tripleBasedType(blocks, count);
    }
    if (blocks.pairCount >= 3) {
        const bool run = isRunFromTop(blocks.pairCards, blocks.pairCount, 2);
        return run && count == 2 * blocks.pairCount ? PairStraight : Invalid;
    }
    if (blocks.singleCount >= 5 && blocks.singleCount == count) {
        return isRunFromTop(blocks.singleCards, blocks.singleCount, 1) ? Straight : Invalid;
    }
    return Invalid;
}

// Returns true when the next cards beat the first. An Invalid first play loses to a bomb or the
// rocket but to nothing else, because the types must otherwise match.
bool CDouDiZhuGameLogic::CompareCard(const CardByte* firstCards, const CardByte* nextCards,
                                     uint8_t firstCount, uint8_t nextCount) {
    if (firstCount > kMaxHandCards || nextCount > kMaxHandCards) {
        return false;
    }
    const uint8_t nextType = GetCardType(nextCards, nextCount);
    const uint8_t firstType = GetCardType(firstCards, firstCount);
    if (nextType == Invalid) {
        return false;
    }
    // Has to come before the test on firstType, which turns away every other answer to a rocket.
    if (nextType == Rocket) {
        return true;
    }
    if (firstType == Rocket) {
        return false;
    }
    if (firstType == Bomb) {
        if (nextType != Bomb) {
            return false;
        }
    } else if (nextType == Bomb) {
        return true;
    } else if (firstType != nextType) {
        return false;
    }
    // Plays of one type can differ in length, and a straight of six does not answer a straight of
    // five.
    if (firstCount != nextCount) {
        return false;
    }
    return compareTopOf(nextType, nextCards, nextCount) > compareTopOf(firstType, firstCards, firstCount);
}

// Sorts in place from high to low. Mode 1 then regroups by block size, turning K 9 9 9 5 5 into 9
// 9 9 5 5 K; other modes stop after the sort.
void CDouDiZhuGameLogic::SortCardList(CardByte* cards, uint8_t count, uint8_t mode) {
    if (count == 0 || count > kMaxHandCards) {
        return;
    }
    int8_t values[kMaxHandCards];
    for (int i = 0; i < count; ++i) {
        values[i] = GetCardLogicValue(cards[i]);
    }
    // Bubble sort on (logic value, card byte), both descending.
    for (int last = count - 1; last > 0; --last) {
        bool swapped = false;
        for (int i = 0; i < last; ++i) {
            const bool lower = values[i] < values[i + 1] ||
                               (values[i] == values[i + 1] && cards[i] < cards[i + 1]);
            if (lower) {
                // Values and cards are parallel arrays and must be swapped together.
                std::swap(values[i], values[i + 1]);
                std::swap(cards[i], cards[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) {
            break;
        }
    }
    if (mode != 1) {
        return;
    }
    BlockAnalysis blocks;
    // Needs the sort above, since AnalyseBlocks recognises only adjacent equal values.
    AnalyseBlocks(cards, count, blocks);
    const int grouped = 4 * blocks.fourCount + 3 * blocks.tripleCount + 2 * blocks.pairCount +
                        blocks.singleCount;
    if (grouped != count) {
        return; // more than four of a value: regrouping would drop cards
    }
    CardByte* out = cards;
    const std::pair<const CardByte*, int> groups[] = {
        {blocks.fourCards, 4 * blocks.fourCount},
        {blocks.tripleCards, 3 * blocks.tripleCount},
        {blocks.pairCards, 2 * blocks.pairCount},
        {blocks.singleCards, blocks.singleCount},
    };
    // The blocks hold copies of the cards, so the list can be overwritten while it is being
    // rebuilt.
    for (const auto& group : groups) {
        std::memcpy(out, group.first, group.second);
        out += group.second;
    }
}

// Removes card by card, so a byte listed twice must be present twice. Matching happens on a copy,
// and on failure the caller's list stays untouched. On success the kept cards move to the front in
// their old order; the caller must lower its own count, as the bytes behind them are stale. The
// capacity must not exceed kDeckSize, the size of the copy.
bool CDouDiZhuGameLogic::removeCards(const CardByte* toRemove, uint8_t removeCount, CardByte* cards,
                                     uint8_t cardCount, uint8_t capacity) {
    if (removeCount > cardCount || cardCount > capacity) {
        return false;
    }
    CardByte work[kDeckSize];
    std::memcpy(work, cards, cardCount);
    int matches = 0;
    for (int r = 0; r < removeCount; ++r) {
        for (int i = 0; i < cardCount; ++i) {
            // A zero byte counts as already removed.
            if (work[i] != 0 && work[i] == toRemove[r]) {
                work[i] = 0;
                ++matches;
                break;
            }
        }
    }
    if (matches < removeCount) {
        return false;
    }
    int kept = 0;
    for (int i = 0; i < cardCount; ++i) {
        // Zero bytes that were in the list beforehand are dropped too, so fewer than cardCount -
        // removeCount cards may remain.
        if (work[i] != 0) {
            cards[kept++] = work[i];
        }
    }
    return true;
}

bool CDouDiZhuGameLogic::RemoveCard(const CardByte* removeCards, uint8_t removeCount, CardByte* cards,
                                    uint8_t cardCount) {
    return CDouDiZhuGameLogic::removeCards(removeCards, removeCount, cards, cardCount, kMaxHandCards);
}

// Accepts lists up to a full deck, whereas RemoveCard refuses anything longer than a hand.
bool CDouDiZhuGameLogic::RemoveCardFromDeck(const CardByte* removeCards, uint8_t removeCount,
                                            CardByte* cards, uint8_t cardCount) {
    return CDouDiZhuGameLogic::removeCards(removeCards, removeCount, cards, cardCount, kDeckSize);
}

} // namespace GAME_LOGIC_DOUDIZHU
