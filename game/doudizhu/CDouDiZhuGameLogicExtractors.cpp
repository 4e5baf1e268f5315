// Hand extractors (bombs, straights, triples, pairs, lone cards), the
// combination generator and two special searches built on them.
#include "CDouDiZhuGameLogic.h"

#include <algorithm>
#include <cstring>

#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;

// Picks the blocks of one kind out of a hand and builds special plays from such blocks. The list
// extractors sort the hand, gather the matching cards in a buffer and finish here, which copies
// them to the caller's array and sets the count; with nothing found the array is left untouched.
// The combination generator fills rows by recursion. The two searches at the end work on a block
// analysis and on a grid of held cards instead.
void writeOut(const CardBuffer& cards, CardByte* out, uint8_t& outCount) {
    if (cards.count > 0) {
        std::memcpy(out, cards.cards, cards.count);
    }
    outCount = cards.count;
}

// The four cards of one value, suits 0 to 3.
void writeFourOfValue(int value, CardByte* out) {
    // For three to king the logic value equals the face, but the ace ranks above the king and has
    // face 1. Suit 2 with value 7 gives 0x27.
    const int cardFace = value == kValueAce ? 1 : value;
    for (int suit = 0; suit < kSuitCount; ++suit) {
        out[suit] = static_cast<CardByte>(suit * 0x10 + cardFace);
    }
}

} // namespace

void CDouDiZhuGameLogic::GetAllBombs(const CardByte* hand, uint8_t count, CardByte* out,
                                     uint8_t& outCount) {
    outCount = 0;
    if (count < 2) {
        return;
    }
    const CardBuffer sorted = sortedHand(hand, count);
    CardBuffer bombs;
    // The rocket goes first, big joker before small. Code that skips it or plays the strongest
    // bomb relies on this order.
    if (beginsWithRocket(sorted)) {
        bombs.push(kBigJoker);
        bombs.push(kSmallJoker);
    }
    const CardBuffer fours = extractRuns(sorted, 4, 4, 4);
    bombs.append(fours.cards, fours.count);
    writeOut(bombs, out, outCount);
}

void CDouDiZhuGameLogic::GetAllLineCard(const CardByte* hand, uint8_t count, CardByte* out,
                                        uint8_t& outCount) {
    outCount = 0;
    if (count < 5) {
        return;
    }
    CardBuffer runs[kMaxValueRuns];
    const int found = collectValueRuns(sortedHand(hand, count), 1, 5, runs);
    CardBuffer lines;
    for (int r = 0; r < found; ++r) {
        // The runs are joined without separators, so a caller learns which cards lie in straights
        // but not where one straight ends.
        lines.append(runs[r].cards, runs[r].count);
    }
    writeOut(lines, out, outCount);
}

void CDouDiZhuGameLogic::GetAllTriples(const CardByte* hand, uint8_t count, CardByte* out,
                                       uint8_t& outCount) {
    writeOut(extractRuns(sortedHand(hand, count), 3, 4, 3), out, outCount);
}

void CDouDiZhuGameLogic::GetAllPairs(const CardByte* hand, uint8_t count, CardByte* out,
                                     uint8_t& outCount) {
    writeOut(extractRuns(sortedHand(hand, count), 2, 4, 2), out, outCount);
}

void CDouDiZhuGameLogic::GetAllSingles(const CardByte* hand, uint8_t count, CardByte* out,
                                       uint8_t& outCount) {
    writeOut(extractRuns(sortedHand(hand, count), 1, 1, 1), out, outCount);
}

// Call it with chosen 0, need equal to k and a rowCount already set, since new rows are added
// after the existing ones. Two of three cards a, b, c give ab, ac, bc. Equal cards at different
// positions give separate rows, and rows beyond kCombinationLimit are dropped without notice.
void CDouDiZhuGameLogic::EnumerateCombinations(CardByte* row, uint8_t chosen,
                                               CardByte (*rows)[kCombinationWidth], uint8_t& rowCount,
                                               const CardByte* source, uint8_t need, uint8_t available,
                                               uint8_t k) {
    if (k > kCombinationWidth || rowCount >= kCombinationLimit) {
        return;
    }
    if (chosen == k) {
        std::memcpy(rows[rowCount], row, k);
        ++rowCount;
        return;
    }
    // Positions that leave fewer than `need` cards behind give no row.
    for (int p = 0; need >= 1 && available - p >= need && rowCount < kCombinationLimit; ++p) {
        // k - need is the next open place in the row. Passing on the source from p + 1 keeps the
        // cards in source order and never uses a position twice.
        row[k - need] = source[p];
        EnumerateCombinations(row, static_cast<uint8_t>(chosen + 1), rows, rowCount, source + p + 1,
                              static_cast<uint8_t>(need - 1), static_cast<uint8_t>(available - p - 1), k);
    }
}

bool CDouDiZhuGameLogic::LeadFourWithTwoSingles(const CardByte* hand, uint8_t handCount,
                                                const CardByte* opponentHand, uint8_t opponentCount,
                                                CardByte* result) {
    std::memset(result, 0, kPlayResultSize);
    if (handCount < 5 || handCount > kMaxHandCards || GetCardType(opponentHand, opponentCount) != Single) {
        return false;
    }
    BlockAnalysis blocks;
    AnalyseBlocks(hand, handCount, blocks);
    // The sum matches only if singles, pairs and fours account for the whole hand, so a hand with
    // a triple is turned down.
    const int accounted = blocks.singleCount + 2 * blocks.pairCount + 4 * blocks.fourCount;
    if (accounted != handCount || blocks.fourCount == 0) {
        return false;
    }
    // With both jokers on top, the singles that count start below them.
    const int firstLow = hand[1] == kSmallJoker ? 2 : 0;
    // Allows two or three singles below the jokers. This is tested before singleCards is read, so
    // a missing single is never compared. The highest of them must still be below the opponent's
    // card.
    const int extra = blocks.singleCount - (firstLow + 2);
    if (extra < 0 || extra > 1 || logicValue(blocks.singleCards[firstLow]) >= logicValue(opponentHand[0])) {
        return false;
    }
    const CardByte* lowestFour = blocks.fourCards + 4 * (blocks.fourCount - 1);
    // The first byte is the number of cards and the cards follow it.
    result[0] = 6;
    std::memcpy(result + 1, lowestFour, 4);
    // With three such singles extra is 1, which skips the highest and attaches the two lowest.
    result[5] = blocks.singleCards[firstLow + extra];
    result[6] = blocks.singleCards[firstLow + extra + 1];
    return true;
}

bool CDouDiZhuGameLogic::FindJointBomb(const CardByte* handA, uint8_t countA, const CardByte* handB,
                                       uint8_t countB, CardByte* out, uint8_t& outCount, int minValue) {
    outCount = 0;
    if (countA < 4 || countA > kMaxHandCards || countB > kMaxHandCards) {
        return false;
    }
    // Both hands mark the same grid, so a bomb may be split between them or lie in one hand. Twos
    // and jokers are filtered out and never index past its edge.
    bool held[kSuitCount][kValueTwo] = {};
    const std::pair<const CardByte*, uint8_t> hands[] = {{handA, countA}, {handB, countB}};
    for (const auto& hand : hands) {
        for (int i = 0; i < hand.second; ++i) {
            const int suit = cardColor(hand.first[i]) >> 4;
            const int value = logicValue(hand.first[i]);
            if (suit < kSuitCount && value < kValueTwo) {
                held[suit][value] = true;
            }
        }
    }
    // Searches upward, so the lowest joint bomb above minValue wins. A minValue of 9 starts the
    // search at 10.
    for (int value = std::max(minValue + 1, kLowestValue); value <= kValueAce; ++value) {
        if (held[0][value] && held[1][value] && held[2][value] && held[3][value]) {
            writeFourOfValue(value, out);
            outCount = 4;
            return true;
        }
    }
    return false;
}

} // namespace GAME_LOGIC_DOUDIZHU
