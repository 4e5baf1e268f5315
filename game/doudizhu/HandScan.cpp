/*
 * Sorts, splits and reduces hands held in small fixed buffers, working on copies so that the
 * caller's hand stays as it was. Nearly all of it relies on equal values lying side by side in
 * descending order, so a hand has to be sorted before it is scanned. Run collection ties the
 * pieces together: it finds the topmost run, removes its cards and scans what is left.
 */
#include "HandScan.h"

#include "CDouDiZhuGameLogic.h"

namespace GAME_LOGIC_DOUDIZHU::handscan {
namespace {

// Finds one run of consecutive values from `start`; see collectValueRuns.
bool findValueRun(const CardBuffer& work, int start, int width, int minCards, CardBuffer& run) {
    run.count = 0;
    int lastValue = 0;
    // Each pass handles one whole value, however many cards of it are held. With width 1 and
    // minCards 5, the hand 9 8 8 7 6 5 3 builds 9 8 7 6 5, and the gap before 3 ends the run.
    for (int i = start; i < work.count;) {
        const int value = logicValue(work.cards[i]);
        const int held = runLength(work.cards, work.count, i);
        const bool qualifies = held >= width;
        if (qualifies && !run.empty() && value == lastValue - 1) {
            run.append(work.cards + i, static_cast<uint8_t>(width));
        } else {
            // A gap, or a value held too few times, ends the run.
            if (run.count >= minCards) {
                return true;
            }
            run.count = 0;
            if (qualifies) {
                run.append(work.cards + i, static_cast<uint8_t>(width));
            }
        }
        lastValue = value;
        i += held;
    }
    // A run that reaches the end of the hand has no later value to close it, so it is measured
    // here.
    return run.count >= minCards;
}

} // namespace

CardBuffer sortedHand(const CardByte* cards, uint8_t count) {
    CardBuffer copy;
    if (copy.assign(cards, count)) {
        CDouDiZhuGameLogic::SortCardList(copy.cards, copy.count, 0);
    }
    return copy;
}

CardBuffer handWithout(const CardByte* hand, uint8_t count, const CardByte* play, uint8_t playCount) {
    CardBuffer rest;
    rest.assign(hand, count);
    if (CDouDiZhuGameLogic::RemoveCard(play, playCount, rest.cards, rest.count)) {
        // The count drops only after a successful removal, which keeps the hand whole otherwise.
        rest.count = static_cast<uint8_t>(rest.count - playCount);
    }
    return rest;
}

int runLength(const CardByte* cards, uint8_t count, int i) {
    const int value = logicValue(cards[i]);
    int run = 1;
    while (i + run < count && logicValue(cards[i + run]) == value) {
        ++run;
    }
    return run;
}

uint8_t firstIndexBelowTwo(const CardBuffer& hand) {
    for (uint8_t i = 0; i < hand.count; ++i) {
        if (logicValue(hand.cards[i]) < kValueTwo) {
            return i;
        }
    }
    return 0;
}

CardBuffer tailFrom(const CardBuffer& hand, uint8_t start) {
    CardBuffer tail;
    if (start < hand.count) {
        tail.assign(hand.cards + start, static_cast<uint8_t>(hand.count - start));
    }
    return tail;
}

CardBuffer extract(Extractor extractor, const CardBuffer& hand) {
    CardBuffer out;
    extractor(hand.cards, hand.count, out.cards, out.count);
    return out;
}

CardBuffer extractRuns(const CardBuffer& hand, int minRun, int maxRun, int take) {
    CardBuffer out;
    int values[kMaxHandCards];
    for (int i = 0; i < hand.count; ++i) {
        values[i] = logicValue(hand.cards[i]);
    }
    for (int i = 0; i < hand.count;) {
        int run = 1;
        while (i + run < hand.count && values[i + run] == values[i]) {
            ++run;
        }
        if (run >= minRun && run <= maxRun) {
            // take must not exceed minRun, or cards of the next value would be copied too. With
            // minRun 2, maxRun 3 and take 2, K K K 9 9 5 gives K K 9 9.
            out.append(hand.cards + i, static_cast<uint8_t>(take));
        }
        i += run;
    }
    return out;
}

int collectValueRuns(const CardBuffer& hand, uint8_t width, uint8_t minCards,
                     CardBuffer (&runs)[kMaxValueRuns]) {
    CardBuffer work = hand;
    // Computed once: the runs come from this index onward, so removing them does not shift the
    // twos and jokers in front of it.
    const uint8_t start = firstIndexBelowTwo(work);
    int found = 0;
    while (found < kMaxValueRuns && work.count >= minCards) {
        CardBuffer& run = runs[found];
        // A failed search can leave a short run in this slot, so callers may read only as many
        // runs as the returned number.
        if (!findValueRun(work, start, width, minCards, run)) {
            break;
        }
        work = handWithout(work, run);
        ++found;
    }
    return found;
}

bool isRunFromTop(const CardByte* blockCards, uint8_t blockCount, uint8_t blockSize) {
    // Needs at least one block. Checking the top against the two is enough, because each later
    // block must be lower.
    const int top = logicValue(blockCards[0]);
    if (top >= kValueTwo) return false;
    for (int k = 1; k < blockCount; ++k) {
        if (logicValue(blockCards[k * blockSize]) != top - k) return false;
    }
    return true;
}

} // namespace GAME_LOGIC_DOUDIZHU::handscan
