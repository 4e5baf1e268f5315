// The plain play searches: the lowest play that beats a turn (or the lead),
// over one hand or over a hand given as two lists.
#include "CDouDiZhuGameLogic.h"

#include <cstring>

#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;
using Logic = CDouDiZhuGameLogic;

// Writes the count into byte 0 and the cards after it. The bytes beyond stay zero because the
// public searches clear the buffer first.
void writeResult(const CardBuffer& play, CardByte* result) {
    result[0] = play.count;
    std::memcpy(result + 1, play.cards, play.count);
}

// Positions count from the highest card, so position 0 is the top of a sorted hand and larger
// positions mean equal or lower values.
int valueAt(const CardBuffer& hand, int position) { return logicValue(hand.cards[position]); }

// The lowest block of the hand, listed from its lowest card upwards.
bool leadLowestBlock(const CardBuffer& hand, CardBuffer& play) {
    if (hand.empty()) {
        return false;
    }
    const int lowest = valueAt(hand, hand.count - 1);
    // Collects the whole block whatever its size, so a hand whose lowest value is held four times
    // leads all four cards.
    for (int i = hand.count - 1; i >= 0 && valueAt(hand, i) == lowest; --i) {
        play.push(hand.cards[i]);
    }
    return true;
}

// A single, pair or triple: lone cards first, then broken pairs, then
// broken triples, each from the lowest block up. Fours are never broken.
bool beatWithBlock(const CardBuffer& hand, const CardByte* turn, uint8_t turnCount, CardBuffer& play) {
    const int turnValue = logicValue(turn[0]);
    BlockAnalysis blocks;
    Logic::AnalyseBlocks(hand.cards, hand.count, blocks);
    // The entry at index size - 1 holds blocks of that size, which is how the loop below finds its
    // list.
    const std::pair<const CardByte*, int> kinds[] = {
        {blocks.singleCards, blocks.singleCount},
        {blocks.pairCards, blocks.pairCount},
        {blocks.tripleCards, blocks.tripleCount},
    };
    // Starting at turnCount skips blocks too small to answer with. Against a single 8, a hand with
    // a lone 11 and a pair of nines gives the 11, because lone cards are tried before the pair is
    // broken.
    for (int size = turnCount; size <= 3; ++size) {
        const CardByte* cards = kinds[size - 1].first;
        // The blocks are listed from high to low, so walking back from the last one finds the
        // lowest sufficient value first.
        for (int block = kinds[size - 1].second - 1; block >= 0; --block) {
            if (logicValue(cards[block * size]) > turnValue) {
                play.append(cards + block * size, turnCount);
                return true;
            }
        }
    }
    return false;
}

// From `position` down, takes `width` cards of the value c, then of c - 1,
// and so on, until `blocks` values are taken.
bool takeRunFrom(const CardBuffer& hand, int position, int width, int blocks, CardBuffer& play) {
    int need = valueAt(hand, position);
    int taken = 0;
    // The scan moves towards lower cards without turning back. In 9 9 8 7 6 5 with width 1, the
    // first 9 is taken, 8 becomes the need, the second 9 is stepped over and the run continues. If
    // a value is missing, the need is not met again and the scan reaches the end.
    for (int j = position; j + width <= hand.count && taken < blocks;) {
        bool match = true;
        for (int w = 0; w < width; ++w) {
            match = match && valueAt(hand, j + w) == need;
        }
        if (match) {
            play.append(hand.cards + j, static_cast<uint8_t>(width));
            ++taken;
            --need;
            j += width;
        } else {
            ++j;
        }
    }
    // On failure the play still holds the blocks taken so far, so callers must reset its count
    // before another attempt.
    return taken == blocks;
}

// Straights (width 1) and pair straights (width 2): the lowest top above
// the turn's from which a run of the turn's length can be taken.
bool beatWithRun(const CardBuffer& hand, int width, const CardByte* turn, uint8_t turnCount, CardBuffer& play) {
    const int turnTop = logicValue(turn[0]);
    const int n = hand.count;
    // i counts cards from the low end, and starting at turnCount - 1 leaves enough cards at or
    // below the position. With 10 cards and a turn of 5, the first position is 5, leaving
    // positions 5 to 9.
    for (int i = turnCount - 1; i < n; ++i) {
        const int position = n - 1 - i;
        const int top = valueAt(hand, position);
        // Twos and jokers cannot be part of a straight, and the remaining positions hold equal or
        // higher cards, so the search can end here.
        if (width == 1 && top >= kValueTwo) {
            return false;
        }
        if (top <= turnTop) {
            continue;
        }
        if (top >= kValueTwo) {
            return false;
        }
        play.count = 0;
        // For pairs, a position on the second card of a pair fails, and the next step up to its
        // first card can succeed. A pair straight of 6 cards needs 3 values.
        if (takeRunFrom(hand, position, width, turnCount / width, play)) {
            return true;
        }
    }
    return false;
}

// Returns the first triple from the front, which is the highest in a turn sorted from high to low,
// and 0 when there is none. Attachments of higher value are passed over, so the strength is not
// read from turn[0].
int highestTripleValue(const CardByte* turn, uint8_t turnCount) {
    for (int k = 0; k + 2 < turnCount; ++k) {
        if (logicValue(turn[k]) == logicValue(turn[k + 1]) && logicValue(turn[k]) == logicValue(turn[k + 2])) {
            return logicValue(turn[k]);
        }
    }
    return 0;
}

// Cards of the blocks in `cards` (blockCount blocks of `size`), from the
// lowest block up; each block gives the first `take` cards, in reverse when
// `backwards` (so lone cards go from the lowest card up).
void attachFrom(const CardByte* cards, int blockCount, int size, int take, bool backwards, int target,
                CardBuffer& play) {
    // In this mode cards go in one at a time, so a single pair can fill two places. The loop ends
    // as soon as the play reaches the target size.
    if (backwards) {
        for (int i = blockCount * size - 1; i >= 0 && play.count < target; --i) {
            play.push(cards[i]);
        }
        return;
    }
    // A block is used only if its whole share still fits, so pairs are not split at the target.
    for (int block = blockCount - 1; block >= 0 && play.count + take <= target; --block) {
        play.append(cards + block * size, static_cast<uint8_t>(take));
    }
}

// Attachments for triples: one card at a time (type 7) or two (type 8).
bool attachCards(const CardBuffer& hand, uint8_t type, uint8_t turnCount, CardBuffer& play) {
    // The play holds just the triples at this point. Removing them first keeps the same card from
    // being used twice.
    const CardBuffer rest = handWithout(hand, play);
    BlockAnalysis blocks;
    Logic::AnalyseBlocks(rest.cards, rest.count, blocks);
    if (type == TripleWithSingle) {
        // Lone cards go first and larger blocks are broken only when places remain. Once the
        // target is reached, the later calls add nothing.
        attachFrom(blocks.singleCards, blocks.singleCount, 1, 1, true, turnCount, play);
        attachFrom(blocks.pairCards, blocks.pairCount, 2, 1, true, turnCount, play);
        attachFrom(blocks.tripleCards, blocks.tripleCount, 3, 1, true, turnCount, play);
        attachFrom(blocks.fourCards, blocks.fourCount, 4, 1, true, turnCount, play);
    } else {
        // Lone cards cannot form a pair, so the search begins with pairs and then takes two cards
        // from larger blocks.
        attachFrom(blocks.pairCards, blocks.pairCount, 2, 2, false, turnCount, play);
        attachFrom(blocks.tripleCards, blocks.tripleCount, 3, 2, false, turnCount, play);
        attachFrom(blocks.fourCards, blocks.fourCount, 4, 2, false, turnCount, play);
    }
    return play.count == turnCount;
}

bool beatWithTriples(const CardBuffer& hand, uint8_t type, const CardByte* turn, uint8_t turnCount,
                     CardBuffer& play) {
    // The divisor is the number of cards per triple including its attachment: 10 cards of triples
    // with pairs give 10 / 5 = 2 triples.
    const int perTriple = type == TripleStraight ? 3 : (type == TripleWithSingle ? 4 : 5);
    const int triples = turnCount / perTriple;
    const int turnTop = highestTripleValue(turn, turnCount);
    const int n = hand.count;
    for (int i = 3 * triples - 1; i < n; ++i) {
        const int position = n - 1 - i;
        const int top = valueAt(hand, position);
        if (top <= turnTop) {
            continue;
        }
        // A run of several triples cannot contain twos, while a lone triple of twos is allowed.
        // The hand is sorted, so later positions cannot fit either.
        if (triples > 1 && top >= kValueTwo) {
            return false;
        }
        // Clears what a failed run or an incomplete set of attachments left from the previous
        // position.
        play.count = 0;
        if (!takeRunFrom(hand, position, 3, triples, play)) {
            continue;
        }
        if (type == TripleStraight || attachCards(hand, type, turnCount, play)) {
            return true;
        }
    }
    return false;
}

// The lowest bomb above the turn's (any bomb against other plays), then the rocket.
bool beatWithBomb(const CardBuffer& hand, uint8_t type, const CardByte* turn, CardBuffer& play) {
    const int n = hand.count;
    if (n >= 4 && type != Rocket) {
        // Card values are above 0, so a minimum of 0 lets the lowest four in the hand beat an
        // ordinary play, while a bomb turn requires a strictly higher value.
        const int minimum = type == Bomb ? logicValue(turn[0]) : 0;
        for (int i = 3; i < n; ++i) {
            const int position = n - 1 - i;
            const int value = valueAt(hand, position);
            if (value > minimum && valueAt(hand, position + 1) == value && valueAt(hand, position + 2) == value &&
                valueAt(hand, position + 3) == value) {
                play.assign(hand.cards + position, 4);
                return true;
            }
        }
    }
    // Reached only when no four was found, so the rocket is kept while a smaller bomb will do. The
    // jokers must be the first two cards of the sorted hand.
    if (beginsWithRocket(hand)) {
        play.assign(hand.cards, 2);
        return true;
    }
    return false;
}

bool beatTurn(const CardBuffer& hand, uint8_t type, const CardByte* turn, uint8_t turnCount, CardBuffer& play) {
    const int n = hand.count;
    switch (type) {
    case Single:
    case Pair:
    case Triple:
        return beatWithBlock(hand, turn, turnCount, play);
    case Straight:
        return n >= turnCount && beatWithRun(hand, 1, turn, turnCount, play);
    case PairStraight:
        return n >= turnCount && beatWithRun(hand, 2, turn, turnCount, play);
    case TripleStraight:
    case TripleWithSingle:
    case TripleWithPair:
        return n >= turnCount && beatWithTriples(hand, type, turn, turnCount, play);
    default:
        // Other types have no answer in kind here; SearchOutCard then turns to the bombs.
        return false;
    }
}

// Card counts by suit and logic value over both lists of a hand; jokers and
// cards of no suit are not counted.
class CardCounts {
public:
    void add(const CardByte* cards, uint8_t count) {
        for (int i = 0; i < count; ++i) {
            const int suit = cardColor(cards[i]) >> 4;
            const int value = logicValue(cards[i]);
            // The limits keep jokers and unknown suits out, and also keep both indexes inside
            // held_.
            if (suit < kSuitCount && value <= kValueTwo) {
                ++held_[suit][value];
            }
        }
    }
    int held(int value) const {
        int total = 0;
        for (int suit = 0; suit < kSuitCount; ++suit) {
            total += held_[suit][value];
        }
        return total;
    }
    // The lowest start from `from` of a run of `length` values, each held at
    // least minHeld times, ending at most at maxTop; 0 when there is none.
    int findRun(int from, int maxTop, int length, int minHeld) const {
        // Tries each start in rising order, so the first complete run is the lowest. The length
        // must be above 0, since an empty run would match at once.
        for (int start = from; start + length - 1 <= maxTop; ++start) {
            int run = 0;
            while (run < length && held(start + run) >= minHeld) {
                ++run;
            }
            if (run == length) {
                return start;
            }
        }
        return 0;
    }
    // Takes `count` cards of the value in suit order, rebuilding their bytes.
    void take(int value, int count, CardBuffer& play) {
        // Values 14 and 15 are the ace and the two, whose faces are 1 and 2. An ace of suit 2
        // therefore becomes 2 * 0x10 + 1 = 0x21.
        const int cardFace = value <= 13 ? value : value - 13;
        // Each suit is visited once and gives at most one card, so fewer than count cards may come
        // out. Callers check held first.
        for (int suit = 0; suit < kSuitCount && count > 0; ++suit) {
            if (held_[suit][value] > 0) {
                --held_[suit][value];
                play.push(static_cast<CardByte>(suit * 0x10 + cardFace));
                --count;
            }
        }
    }
    // Adds the values from low to high, the reverse of takeRunFrom. A length of 0 takes nothing,
    // which callers use when no run was found.
    void takeRun(int start, int length, int width, CardBuffer& play) {
        for (int value = start; value < start + length; ++value) {
            take(value, width, play);
        }
    }

private:
    int held_[kSuitCount][kValueTwo + 1] = {};
};

bool lowestSingleAbove(const CardByte* cards, uint8_t count, int turnValue, CardBuffer& play) {
    int best = -1;
    for (int i = 0; i < count; ++i) {
        const int value = logicValue(cards[i]);
        // The list need not be sorted, since each card is compared with the best so far. Among
        // equal values the first one stays.
        if (value > turnValue && (best < 0 || value < logicValue(cards[best]))) {
            best = i;
        }
    }
    if (best >= 0) {
        play.push(cards[best]);
    }
    return best >= 0;
}

bool lowestPairAbove(const CardBuffer& hand, int turnValue, CardBuffer& play) {
    for (int i = hand.count - 1; i >= 0;) {
        const int value = valueAt(hand, i);
        int start = i;
        while (start > 0 && valueAt(hand, start - 1) == value) {
            --start;
        }
        // Larger blocks are split if needed. With 9 9 9 5 5 against a pair of sixes, the fives are
        // too low and the first two nines are played.
        if (i - start + 1 >= 2 && value > turnValue) {
            play.assign(hand.cards + start, 2);
            return true;
        }
        i = start - 1;
    }
    return false;
}

// Values the turn holds three times, and the highest of them.
void turnTriples(const CardByte* turn, uint8_t turnCount, int& triples, int& top) {
    // The array has room for both jokers above the two, because they can appear as attachments and
    // are counted too.
    int held[kValueTwo + 3] = {};
    for (int i = 0; i < turnCount; ++i) {
        ++held[logicValue(turn[i])];
    }
    triples = 0;
    top = 0;
    for (int value = kLowestValue; value <= kValueTwo; ++value) {
        // Exactly three are required, so a value held four times is not a triple here. Values
        // rise, so the last match is the highest: 10 10 10 9 9 9 4 3 gives two triples and top 10.
        if (held[value] == 3) {
            ++triples;
            top = value;
        }
    }
}

// Takes the counts by value, so the cards removed while building a play do not alter the caller's
// copy. On false the play may be partly filled and must not be used.
bool searchCounted(CardCounts counts, uint8_t type, const CardByte* turn, uint8_t turnCount, CardBuffer& play) {
    const int lowest = logicValue(turn[turnCount - 1]);
    switch (type) {
    case Straight: {
        // Runs of equal length are compared by their lowest card, read from the end of the turn.
        // Against 5 to 9 the search starts at 6, and the ace is the highest permitted end.
        const int start = counts.findRun(lowest + 1, kValueAce, turnCount, 1);
        counts.takeRun(start, start == 0 ? 0 : turnCount, 1, play);
        return start != 0;
    }
    case PairStraight: {
        const int start = counts.findRun(lowest + 1, kValueAce, turnCount / 2, 2);
        counts.takeRun(start, start == 0 ? 0 : turnCount / 2, 2, play);
        return start != 0;
    }
    case TripleStraight: {
        const int start = counts.findRun(logicValue(turn[0]) + 1, kValueAce, turnCount / 3, 3);
        counts.takeRun(start, start == 0 ? 0 : turnCount / 3, 3, play);
        return start != 0;
    }
    default:
        break;
    }
    int triples = 0;
    int top = 0;
    turnTriples(turn, turnCount, triples, top);
    // Without a triple in the turn there is no length to look for, and a run of length 0 would be
    // accepted by findRun.
    const int start = triples == 0 ? 0 : counts.findRun(top + 1, kValueTwo, triples, 3);
    if (start == 0) {
        return false;
    }
    counts.takeRun(start, triples, 3, play);
    if (type == Triple) {
        return true;
    }
    const int width = type == TripleWithSingle ? 1 : 2;
    int attached = 0;
    // The triples have already left the counts, so these cards come from what remains. Each value
    // supplies at most one attachment, from the lowest up, and the search fails if there are fewer
    // than the triples need.
    for (int value = kLowestValue; value <= kValueTwo && attached < triples; ++value) {
        if (counts.held(value) >= width) {
            counts.take(value, width, play);
            ++attached;
        }
    }
    return attached == triples;
}

} // namespace

// Finds a simple play without scoring the rest of the hand. It sorts a copy, so the caller's hand
// may come in another order, but the turn is read as given. False leaves result zeroed.
bool CDouDiZhuGameLogic::SearchOutCard(const CardByte* hand, uint8_t handCount, const CardByte* turnCards,
                                       uint8_t turnCount, CardByte* result) {
    std::memset(result, 0, kPlayResultSize);
    if (handCount > kMaxHandCards || turnCount > kMaxHandCards) {
        return false;
    }
    const CardBuffer sorted = sortedHand(hand, handCount);
    const uint8_t type = GetCardType(turnCards, turnCount);
    CardBuffer play;
    bool found = false;
    // A turn that forms no known type is handled as a lead, so the lowest block is played.
    if (type == Invalid) {
        found = leadLowestBlock(sorted, play);
    } else {
        found = beatTurn(sorted, type, turnCards, turnCount, play);
        if (!found) {
            // A failed search can leave part of a run in the play, so it is emptied before the
            // bomb search.
            play.count = 0;
            found = beatWithBomb(sorted, type, turnCards, play);
        }
    }
    if (found) {
        writeResult(play, result);
    }
    return found;
}

// Answers from a hand split into two lists that are not interchangeable: singles come from the
// second, while the size of the first decides whether longer plays are tried. The two unnamed int
// arguments have no effect.
bool CDouDiZhuGameLogic::SearchOutCardFromTwoLists(const CardByte* firstCards, uint8_t firstCount,
                                                   const CardByte* secondCards, uint8_t secondCount,
                                                   const CardByte* turnCards, uint8_t turnCount, int,
                                                   int, CardByte* result) {
    std::memset(result, 0, kPlayResultSize);
    // The two lists make up one hand.
    if (turnCount == 0 || turnCount > kMaxHandCards || firstCount + secondCount > kMaxHandCards) {
        return false;
    }
    const uint8_t type = GetCardType(turnCards, turnCount);
    // Relies on the order of the type values: FourWithSingles and the types above it are refused
    // without looking for a bomb.
    if (type == Invalid || type >= FourWithSingles) {
        return false;
    }
    CardBuffer play;
    bool found = false;
    if (type == Single) {
        found = lowestSingleAbove(secondCards, secondCount, logicValue(turnCards[0]), play);
    } else if (type == Pair) {
        // Too few cards in the first list ends a pair search at once, whereas the other
        // combinations go on to the joint bomb below.
        if (firstCount < turnCount) {
            return false;
        }
        CardBuffer merged;
        merged.append(firstCards, firstCount);
        merged.append(secondCards, secondCount);
        // lowestPairAbove finds blocks by comparing neighbours, so the joined lists must be sorted
        // for equal values to stand together.
        SortCardList(merged.cards, merged.count, 0);
        found = lowestPairAbove(merged, logicValue(turnCards[0]), play);
    } else if (firstCount >= turnCount) {
        CardCounts counts;
        counts.add(firstCards, firstCount);
        counts.add(secondCards, secondCount);
        found = searchCounted(counts, type, turnCards, turnCount, play);
    }
    if (found) {
        writeResult(play, result);
        return true;
    }
    // The last resort when no answer in kind was found. It receives the card area and the count
    // byte of result directly, so writeResult is not needed.
    return FindJointBomb(firstCards, firstCount, secondCards, secondCount, result + 1, result[0], 0);
}

} // namespace GAME_LOGIC_DOUDIZHU
