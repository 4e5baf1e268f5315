// Play listings: every play of a hand, and every play that beats a turn.
// Entry order is significant: the robot picks first, last or best-scored
// entries, ties going by position.
#include "CDouDiZhuGameLogic.h"

#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;
using Logic = CDouDiZhuGameLogic;

// Where listed plays go: the table, or, when only the existence of a play
// matters, the table until its first entry.
class PlaySink {
public:
    PlaySink(PlayTable& table, bool firstOnly) : table_(table), firstOnly_(firstOnly) {}

    // False once the listing can stop adding to this group.
    bool append(uint8_t type, const CardByte* cards, uint8_t length) {
        // Callers may ignore the return value, as appendBombs does after the rocket, so the sink
        // itself has to refuse a second entry in first-only mode.
        if (done()) {
            return false;
        }
        const bool stored = table_.append(type, cards, length);
        // Once set, found_ stays set, even if the table refuses a later entry.
        found_ = found_ || stored;
        // In first-only mode this is false even for the entry just stored. False means stop, not
        // failure, so callers that need the outcome ask found().
        return stored && !firstOnly_;
    }
    bool full(uint8_t type) const { return done() || table_.full(type); }
    bool done() const { return firstOnly_ && found_; }
    bool found() const { return found_; }

private:
    // Held by reference, so the table must outlive the sink.
    PlayTable& table_;
    bool firstOnly_;
    bool found_ = false;
};

// Appends every block of `size` cards whose value is above minValue.
void appendBlocks(PlaySink& sink, uint8_t type, const CardBuffer& blocks, int size, int minValue) {
    for (int i = 0; i + size <= blocks.count; i += size) {
        // The first card stands for the whole block, so the blocks must hold equal values. A block
        // that is too low is skipped without ending the loop.
        const bool above = logicValue(blocks.cards[i]) > minValue;
        if (above && !sink.append(type, blocks.cards + i, static_cast<uint8_t>(size))) {
            return;
        }
    }
}

// A row holds card offsets into units, not unit numbers, and each offset points at the first card
// of its unit.
bool facesDiffer(const CardByte* row, int count, const CardBuffer& units) {
    for (int a = 0; a < count; ++a) {
        for (int b = a + 1; b < count; ++b) {
            if (face(units.cards[row[a]]) == face(units.cards[row[b]])) {
                return false;
            }
        }
    }
    return true;
}

// Appends base + k units for every combination of k of the units (blocks of
// unitSize cards), in the generator's order.
void appendWithCombinations(PlaySink& sink, uint8_t type, const CardBuffer& base, const CardBuffer& units,
                            int unitSize, int k, bool distinctFaces = false) {
    const int unitCount = units.count / unitSize;
    // Checking for a full group here avoids generating combinations that could not be stored.
    if (k < 1 || unitCount < k || sink.full(type)) {
        return;
    }
    CardByte positions[kMaxHandCards];
    for (int i = 0; i < unitCount; ++i) {
        // The generator combines these offsets rather than the cards. For the pairs 8 8 5 5 they
        // are 0 and 2, so a row can be used directly to find its cards.
        positions[i] = static_cast<CardByte>(i * unitSize);
    }
    // Scratch space for the generator. One row has kCombinationWidth slots, so k must not exceed
    // that.
    CardByte row[Logic::kCombinationWidth];
    CardByte rows[Logic::kCombinationLimit][Logic::kCombinationWidth];
    uint8_t rowCount = 0;
    Logic::EnumerateCombinations(row, 0, rows, rowCount, positions, static_cast<uint8_t>(k),
                                 static_cast<uint8_t>(unitCount), static_cast<uint8_t>(k));
    for (int r = 0; r < rowCount; ++r) {
        if (distinctFaces && !facesDiffer(rows[r], k, units)) {
            continue;
        }
        // Each entry starts from a fresh copy of the base, so the triples or the four come first
        // and the attachments follow. 7 7 7 with the units 5 and 3 and k = 1 gives 7 7 7 5 and 7 7
        // 7 3.
        CardBuffer entry = base;
        for (int u = 0; u < k; ++u) {
            entry.append(units.cards + rows[r][u], static_cast<uint8_t>(unitSize));
        }
        if (!sink.append(type, entry.cards, entry.count)) {
            return;
        }
    }
}

// Number of consecutive triples (each one value below the one before)
// starting at triple index `from`.
int tripleRunLength(const CardBuffer& triples, int from) {
    // The result is at least 1, for the triple at `from` itself, which must exist. For triples of
    // 9, 8, 7 and 5 the length is 3 from index 0 and 1 from index 3.
    const int tripleCount = triples.count / 3;
    int length = 1;
    while (from + length < tripleCount &&
           logicValue(triples.cards[3 * (from + length)]) ==
               logicValue(triples.cards[3 * (from + length - 1)]) - 1) {
        ++length;
    }
    return length;
}

CardBuffer triplesSlice(const CardBuffer& triples, int from, int count) {
    CardBuffer slice;
    slice.assign(triples.cards + 3 * from, static_cast<uint8_t>(3 * count));
    return slice;
}

// Every triple with one unit, then every plane (two or more consecutive
// triples, twos on top left out) with as many units as it has triples.
void appendTriplesWithUnits(PlaySink& sink, uint8_t type, const CardBuffer& triples, const CardBuffer& units,
                            int unitSize) {
    const int tripleCount = triples.count / 3;
    for (int i = 0; i < tripleCount; ++i) {
        appendWithCombinations(sink, type, triplesSlice(triples, i, 1), units, unitSize, 1);
    }
    // Twos cannot be part of a plane. They come first in the sorted triples, so starting at index
    // 1 drops them here, while the loop above still offers them as a lone triple.
    int position = tripleCount > 0 && logicValue(triples.cards[0]) == kValueTwo ? 1 : 0;
    while (tripleCount - position >= 2) {
        const int runTriples = tripleRunLength(triples, position);
        // Each plane reaches down to the end of its run, and only its start moves. Triples of 9, 8
        // and 7 give 9-8-7 and 8-7, but not 9-8. The upper bound keeps at least two triples in the
        // plane.
        for (int start = position; runTriples >= 2 && start <= position + runTriples - 2; ++start) {
            const int planeTriples = position + runTriples - start;
            appendWithCombinations(sink, type, triplesSlice(triples, start, planeTriples), units, unitSize,
                                   planeTriples);
        }
        // The run length is never below 1, so the loop always moves on, past isolated triples too.
        position += runTriples;
    }
}

// Callers address triple i at card 3 * i, so this must return blocks of exactly three cards. The
// pair and four helpers carry the same demand for two and four.
CardBuffer triplesOf(const CardBuffer& hand) { return extractRuns(hand, 3, 4, 3); }
CardBuffer pairsOf(const CardBuffer& hand) { return extractRuns(hand, 2, 4, 2); }
CardBuffer foursOf(const CardBuffer& hand) { return extractRuns(hand, 4, 4, 4); }

// The rocket is filed under Bomb as a two-card entry ahead of the fours. It ignores minValue
// because it beats a four of any value.
void appendBombs(PlaySink& sink, const CardBuffer& hand, int minValue) {
    if (beginsWithRocket(hand)) {
        const CardByte rocket[] = {kBigJoker, kSmallJoker};
        sink.append(Bomb, rocket, 2);
    }
    appendBlocks(sink, Bomb, foursOf(hand), 4, minValue);
}

// Straights and double straights give the windows at the top of a run
// (shorter than the run) and at its bottom; planes give the whole run.
void appendAllRunPlays(PlaySink& sink, const CardBuffer& hand, uint8_t type) {
    // Cards per value: 1 for straights, 2 for double straights and 3 for planes. This depends on
    // the three types being numbered in a row from Straight.
    const uint8_t width = static_cast<uint8_t>(type - Straight + 1);
    // Five singles, three pairs or two triples are the shortest legal runs.
    const uint8_t minCards = type == Straight ? 5 : 6;
    CardBuffer runs[kMaxValueRuns];
    const int found = collectValueRuns(hand, width, minCards, runs);
    for (int r = 0; r < found; ++r) {
        const CardBuffer& run = runs[r];
        if (type == TripleStraight) {
            sink.append(type, run.cards, run.count);
            continue;
        }
        // Stopping one step short of the full run leaves that entry to the next loop, so it is not
        // listed twice. A run of seven singles gives lengths 5 and 6 from the top, then 5, 6 and 7
        // from the bottom. Windows that touch neither end are not listed.
        for (int length = minCards; length <= run.count - width; length += width) {
            sink.append(type, run.cards, static_cast<uint8_t>(length));
        }
        for (int length = minCards; length <= run.count; length += width) {
            sink.append(type, run.cards + run.count - length, static_cast<uint8_t>(length));
        }
    }
}

void appendBeatingRuns(PlaySink& sink, const CardBuffer& hand, uint8_t type, const CardByte* turn,
                       uint8_t turnCount) {
    const int width = type - Straight + 1;
    // The turn's first card is taken as its highest, so the turn must arrive from high to low.
    const int turnTop = logicValue(turn[0]);
    CardBuffer runs[kMaxValueRuns];
    const int found = collectValueRuns(hand, static_cast<uint8_t>(width), turnCount, runs);
    for (int r = 0; r < found; ++r) {
        const CardBuffer& run = runs[r];
        // Values fall along the run, so the first window that is not above the turn ends the
        // search. Against 9 8 7 6 5, a run from J down to 5 gives J-high and 10-high windows and
        // stops at the 9. Stepping by width keeps pairs and triples whole.
        for (int offset = 0; offset + turnCount <= run.count && logicValue(run.cards[offset]) > turnTop;
             offset += width) {
            if (!sink.append(type, run.cards + offset, turnCount)) {
                return;
            }
        }
    }
}

void appendBeatingTriples(PlaySink& sink, const CardBuffer& hand, uint8_t type, const CardByte* turn,
                          uint8_t turnCount) {
    const bool withSingles = type == TripleWithSingle;
    // A triple takes up four cards with a single and five with a pair, so eight cards with singles
    // or ten with pairs both mean two triples.
    const int turnTriples = turnCount / (withSingles ? 4 : 5);
    BlockAnalysis turnBlocks;
    Logic::AnalyseBlocks(turn, turnCount, turnBlocks);
    // The triple decides the comparison, not the first card, because an attached card may be
    // higher than the triple.
    const int turnTop = logicValue(turnBlocks.tripleCards[0]);

    // With singles, bomb cards are withheld from both triples and attachments. With pairs the full
    // hand stays available, so a four may supply a triple.
    const CardBuffer base = withSingles ? handWithout(hand, extract(&Logic::GetAllBombs, hand)) : hand;
    // Twos and higher are dropped only when a plane is needed. They can still be attached, since
    // attachments are drawn from base or hand and not from source.
    const CardBuffer source = turnTriples >= 2 ? tailFrom(base, firstIndexBelowTwo(base)) : base;
    const CardBuffer triples = triplesOf(source);
    if (triples.empty() || triples.count < 3 * turnTriples || logicValue(triples.cards[0]) < turnTop) {
        return;
    }
    const int tripleCount = triples.count / 3;
    for (int i = 0; i + turnTriples <= tripleCount && !sink.done(); ++i) {
        // Every window of the required length is tried, also inside a longer run. Against a
        // two-triple turn topped by 6, triples of 9, 8 and 7 give 9-8 and 8-7.
        if (tripleRunLength(triples, i) < turnTriples || logicValue(triples.cards[3 * i]) <= turnTop) {
            continue;
        }
        const CardBuffer run = triplesSlice(triples, i, turnTriples);
        if (withSingles) {
            // Everything in base outside the run may be attached, so other triples and pairs can
            // be broken for singles.
            appendWithCombinations(sink, type, run, handWithout(base, run), 1, turnTriples);
        } else {
            appendWithCombinations(sink, type, run, pairsOf(handWithout(hand, run)), 2, turnTriples);
        }
    }
}

void appendBeatingFours(PlaySink& sink, const CardBuffer& hand, uint8_t type, const CardByte* turn,
                        uint8_t turnCount) {
    BlockAnalysis turnBlocks;
    Logic::AnalyseBlocks(turn, turnCount, turnBlocks);
    const int turnTop = logicValue(turnBlocks.fourCards[0]);
    const CardBuffer fours = foursOf(hand);
    CardBuffer higher;
    // The fours come from high to low, so the first one not above the turn ends the search.
    for (int i = 0; i < fours.count && logicValue(fours.cards[i]) > turnTop; i += 4) {
        higher.append(fours.cards + i, 4);
    }
    // All the higher fours leave the rest together, so none of them is split to serve as an
    // attachment for another.
    const CardBuffer rest = handWithout(hand, higher);
    const int attachedCards = turnCount - 4;
    if (higher.empty() || rest.count < attachedCards) {
        return;
    }
    const bool withSingles = type == FourWithSingles;
    const CardBuffer units = withSingles ? rest : pairsOf(rest);
    for (int i = 0; i < higher.count; i += 4) {
        CardBuffer four;
        four.assign(higher.cards + i, 4);
        // Two units are attached in both forms. For singles they must differ in face, so two fives
        // cannot pass as two singles.
        appendWithCombinations(sink, type, four, units, withSingles ? 1 : 2, 2, withSingles);
    }
}

} // namespace

void CDouDiZhuGameLogic::ListAllPlays(const CardByte* cards, uint8_t count, PlayTable& table) {
    // listPlaysOfType only appends, so the table has to be emptied here, once, before the loop
    // over the types.
    table.clear();
    const CardBuffer hand = sortedHand(cards, count);
    for (uint8_t type = Single; type <= Rocket; ++type) {
        listPlaysOfType(hand, type, table);
    }
}

void CDouDiZhuGameLogic::listPlaysOfType(const CardBuffer& hand, uint8_t type, PlayTable& table) {
    if (hand.empty()) {
        return;
    }
    PlaySink sink(table, false);
    switch (type) {
    case Single:
        appendBlocks(sink, Single, hand, 1, 0);
        break;
    case Pair:
        appendBlocks(sink, Pair, pairsOf(hand), 2, 0);
        break;
    case Triple:
        appendBlocks(sink, Triple, triplesOf(hand), 3, 0);
        break;
    case Straight:
    case PairStraight:
    case TripleStraight:
        appendAllRunPlays(sink, hand, type);
        break;
    case TripleWithSingle: {
        // Triples with singles take no card of a bomb or the rocket.
        const CardBuffer withoutBombs = handWithout(hand, extract(&GetAllBombs, hand));
        const CardBuffer looseTriples = triplesOf(withoutBombs);
        // All loose triples are taken out of the attachments, so no triple is broken to supply a
        // single for another. appendBeatingTriples is less strict and removes just the run being
        // played.
        appendTriplesWithUnits(sink, type, looseTriples, handWithout(withoutBombs, looseTriples), 1);
        break;
    }
    case TripleWithPair: {
        // Triples with pairs may break a four for its triple.
        const CardBuffer allTriples = triplesOf(hand);
        // A four that gives up its triple leaves one card behind, which cannot form a pair with
        // itself.
        appendTriplesWithUnits(sink, type, allTriples, pairsOf(handWithout(hand, allTriples)), 2);
        break;
    }
    case Bomb:
        appendBombs(sink, hand, 0);
        break;
    default: // fours with attachments and the rocket group stay empty
        break;
    }
}

void CDouDiZhuGameLogic::ListBeatingPlays(const CardByte* cards, uint8_t count, const CardByte* turnCards,
                                          uint8_t turnCount, PlayTable& table) {
    listBeatingPlays(cards, count, turnCards, turnCount, table, false);
}

// With firstOnly the search ends at the first stored entry, and the return value tells whether an
// answer exists. The table is cleared before any check, so an invalid turn or an empty hand leaves
// it empty.
bool CDouDiZhuGameLogic::listBeatingPlays(const CardByte* cards, uint8_t count, const CardByte* turnCards,
                                          uint8_t turnCount, PlayTable& table, bool firstOnly) {
    table.clear();
    const CardBuffer hand = sortedHand(cards, count);
    const uint8_t type = GetCardType(turnCards, turnCount);
    if (type == Invalid || hand.empty()) {
        return false;
    }
    PlaySink sink(table, firstOnly);
    // Bombs beat all the other types, so they are listed whatever the turn's value, and in
    // first-only mode one bomb settles the question. A bomb turn waits for the switch, where its
    // own value sets the minimum.
    if (type != Bomb && type != Rocket) {
        appendBombs(sink, hand, 0);
    }
    // Meaningful for types whose first card gives their rank. Triples and fours with attachments
    // work out their own top in their helpers.
    const int turnTop = logicValue(turnCards[0]);
    // If a bomb has already ended a first-only search, Invalid sends the switch to its default and
    // no further listing is done.
    switch (sink.done() ? static_cast<uint8_t>(Invalid) : type) {
    case Single:
        appendBlocks(sink, Single, hand, 1, turnTop);
        break;
    case Pair:
        appendBlocks(sink, Pair, pairsOf(hand), 2, turnTop);
        break;
    case Triple:
        appendBlocks(sink, Triple, triplesOf(hand), 3, turnTop);
        break;
    case Straight:
    case PairStraight:
    case TripleStraight:
        appendBeatingRuns(sink, hand, type, turnCards, turnCount);
        break;
    case TripleWithSingle:
    case TripleWithPair:
        appendBeatingTriples(sink, hand, type, turnCards, turnCount);
        break;
    case FourWithSingles:
    case FourWithPairs:
        appendBeatingFours(sink, hand, type, turnCards, turnCount);
        break;
    case Bomb:
        appendBombs(sink, hand, turnTop);
        break;
    default: // nothing beats the rocket
        break;
    }
    // Asks the sink rather than the last append, which reports false in first-only mode even when
    // it stored a play.
    return sink.found();
}

} // namespace GAME_LOGIC_DOUDIZHU
