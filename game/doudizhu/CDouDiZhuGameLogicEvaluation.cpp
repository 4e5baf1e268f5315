// The hand evaluator: how well a hand splits into blocks after a play.
#include "CDouDiZhuGameLogic.h"

#include <cstring>
#include <utility>

#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;
using Logic = CDouDiZhuGameLogic;

// Scores a play by how many lone cards the hand keeps once the play is gone, so a lower score is
// better. EvaluatePlay removes the play, turns the rest into counts per value and runs the four
// block extractors over them in all 24 orders, because taking pairs first can ruin a straight. The
// smallest lone count becomes the score. Penalties for high attachments, broken triples and broken
// bombs then adjust or replace it, judged on the full hand.
constexpr int8_t kUnusable = 25;
// The mark for a straight that cuts into two bombs. It stays below kUnusable, so such a play still
// ranks ahead of an unusable one.
constexpr int8_t kBad = 20;
constexpr int kExtractorCount = 4;
// One row for each order of the four extractors, 4 * 3 * 2 * 1. A fifth extractor would need 120
// rows.
constexpr int kOrderCount = 24;

struct ExtractorOrders {
    uint8_t orders[kOrderCount][kExtractorCount];
    ExtractorOrders() {
        uint8_t items[kExtractorCount] = {0, 1, 2, 3};
        uint8_t count = 0;
        Logic::PermuteExtractorOrders(items, 0, kExtractorCount, &orders[0][0], count);
    }
};

// The table is built on the first call and kept, so no caller depends on the order in which
// globals are constructed.
const ExtractorOrders& extractorOrders() {
    static const ExtractorOrders orders;
    return orders;
}

// The cards of a sorted hand counted by logic value. The extractors always
// take the first (highest) cards of a value, so once blocks are taken out
// the cards left of a value are its lowest ones: counts are all the four
// extractors need, and the lone card of a value is its lowest card.
class ValueCounts {
public:
    // The big joker sits one above the small joker, so the arrays need kValueSmallJoker + 2
    // places.
    static constexpr int kValues = kValueSmallJoker + 2;

    explicit ValueCounts(const CardBuffer& sorted) {
        for (int i = 0; i < sorted.count; ++i) {
            const int value = logicValue(sorted.cards[i]);
            ++held_[value];
            // The hand is sorted highest first, so each later card of a value overwrites the one
            // before and the lowest remains.
            lowestCard_[value] = sorted.cards[i];
        }
        total_ = sorted.count;
    }

    // The extractors, numbered as the orders use them: 0 bombs, 1 straights,
    // 2 triples, 3 pairs.
    void extract(uint8_t extractor) {
        switch (extractor) {
        case 0: takeBombs(); break;
        case 1: takeStraights(); break;
        case 2: takeBlocks(3); break;
        default: takeBlocks(2); break;
        }
    }

    // Only a count of exactly one is lone. Four nines that lose one pair keep two cards, and those
    // two add nothing here.
    int loneCount() const {
        int lone = 0;
        for (int value = 0; value < kValues; ++value) {
            lone += held_[value] == 1 ? 1 : 0;
        }
        return lone;
    }

    // The lone cards, highest first.
    CardBuffer loneCards() const {
        CardBuffer lone;
        for (int value = kValues - 1; value >= 0; --value) {
            if (held_[value] == 1) {
                lone.push(lowestCard_[value]);
            }
        }
        return lone;
    }

private:
    // The caller must have checked that the value holds at least count cards, or the unsigned
    // count would wrap. The total is kept in step because takeStraights stops on it.
    void take(int value, int count) {
        held_[value] = static_cast<uint8_t>(held_[value] - count);
        total_ -= count;
    }

    // The rocket and every value held four times.
    void takeBombs() {
        // A joker without its partner is no rocket and stays behind as a lone card.
        const bool rocket = held_[kValueSmallJoker + 1] == 1 && held_[kValueSmallJoker] >= 1;
        for (int value = 0; value < kValues; ++value) {
            if (held_[value] == 4) {
                take(value, 4);
            }
        }
        if (rocket) {
            take(kValueSmallJoker + 1, 1);
            take(kValueSmallJoker, 1);
        }
    }

    // Takes one block per value in a call. Four cards lose three to a triple and leave one lone
    // card, or lose two to a pair and leave two.
    void takeBlocks(int size) {
        for (int value = 0; value < kValues; ++value) {
            if (held_[value] >= size) {
                take(value, size);
            }
        }
    }

    // Straights from the top, each the longest unbroken run below the two.
    void takeStraights() {
        // Each round removes a run of at least five cards or returns, so the loop ends. Removing
        // one card per value lets a second straight come out of doubled values.
        while (total_ >= 5) {
            int top = 0;
            int length = 0;
            int runTop = 0;
            int runLength = 0;
            for (int value = kValueAce; value >= 0 && runLength == 0; --value) {
                if (held_[value] == 0) {
                    continue;
                }
                if (length > 0 && value == top - length) {
                    ++length;
                    continue;
                }
                // A gap is noticed at the next held value. With 10 9 8 7 6 and then 4, the
                // expected value is 10 - 5 = 5, so the run of five is closed when 4 is met.
                if (length >= 5) {
                    runTop = top;
                    runLength = length;
                }
                top = value;
                length = 1;
            }
            // A run that reaches the lowest held value has no later card to close it, so it is
            // picked up here.
            if (runLength == 0 && length >= 5) {
                runTop = top;
                runLength = length;
            }
            if (runLength == 0) {
                return;
            }
            for (int value = runTop; value > runTop - runLength; --value) {
                take(value, 1);
            }
        }
    }

    uint8_t held_[kValues] = {};
    CardByte lowestCard_[kValues] = {};
    int total_ = 0;
};

// Counts cards of the play, not matching pairs: the break keeps one card from counting again for
// each equal face in the other list.
int countSharingFace(const CardBuffer& play, const CardBuffer& cards) {
    int sharing = 0;
    for (int i = 0; i < play.count; ++i) {
        for (int j = 0; j < cards.count; ++j) {
            if (face(play.cards[i]) == face(cards.cards[j])) {
                ++sharing;
                break;
            }
        }
    }
    return sharing;
}

bool contains(const CardBuffer& cards, bool (*match)(CardByte, CardByte), CardByte card) {
    for (int i = 0; i < cards.count; ++i) {
        if (match(cards.cards[i], card)) {
            return true;
        }
    }
    return false;
}

bool sameValue(CardByte a, CardByte b) { return logicValue(a) == logicValue(b); }
bool sameFace(CardByte a, CardByte b) { return face(a) == face(b); }

// Attachments of aces, twos or jokers waste strong cards.
int highAttachmentPenalty(uint8_t type, const CardBuffer& play) {
    int penalty = 0;
    // The triple must fill the first three places, since everything from index 3 on counts as
    // attachment. A pair of aces costs 3 + 3 = 6.
    if ((type == TripleWithSingle || type == TripleWithPair) && play.count > 3) {
        for (int i = 3; i < play.count; ++i) {
            if (logicValue(play.cards[i]) >= kValueAce) {
                penalty += 3;
            }
        }
    }
    return penalty;
}

// A pair broken out of a triple that no straight needs.
int brokenTriplePenalty(uint8_t type, const CardBuffer& hand, const CardBuffer& play) {
    if (type != Pair) {
        return 0;
    }
    const CardBuffer triples = extract(&Logic::GetAllTriples, hand);
    const CardBuffer lines = extract(&Logic::GetAllLineCard, hand);
    const CardByte card = play.cards[0];
    // Playing two of three sevens costs 2, on top of the lone seven already counted. If a straight
    // of the hand has a seven, the third card has a use and there is no penalty.
    return contains(triples, sameValue, card) && !contains(lines, sameFace, card) ? 2 : 0;
}

// The four-card bombs of the hand, without the rocket.
CardBuffer plainBombsOf(const CardBuffer& hand) {
    const CardBuffer bombs = extract(&Logic::GetAllBombs, hand);
    CardBuffer fours;
    // GetAllBombs puts the rocket first as big joker, small joker, so skipping two cards leaves
    // only groups of four.
    const int start = bombs.count >= 2 && bombs.cards[0] == kBigJoker ? 2 : 0;
    fours.append(bombs.cards + start, static_cast<uint8_t>(bombs.count - start));
    return fours;
}

// Plays that break a bomb: unusable, except that straights pay for each card.
// Returns the adjusted score.
int scoreBombBreaking(int score, uint8_t type, const CardBuffer& hand, const CardBuffer& play) {
    const CardBuffer fours = plainBombsOf(hand);
    if (fours.empty() || type >= Bomb) {
        return score;
    }
    const bool straightKind = type == Straight || type == PairStraight;
    for (int b = 0; b < fours.count; b += 4) {
        for (int i = 0; i < play.count; ++i) {
            // The first card of each four stands for the whole bomb. Twos and jokers are skipped,
            // so splitting four twos costs nothing here.
            if (face(play.cards[i]) != face(fours.cards[b]) || logicValue(play.cards[i]) >= kValueTwo) {
                continue;
            }
            if (!straightKind) {
                return kUnusable;
            }
            score += 2;
        }
    }
    // Runs whenever the hand has a bomb, even if the straight misses it. Two bomb faces give kBad
    // at once. Otherwise one bomb face plus one triple face, or two triple faces, make the
    // straight unusable.
    if (type == Straight) {
        const int bombFaces = countSharingFace(play, fours);
        if (bombFaces >= 2) {
            return kBad;
        }
        BlockAnalysis blocks;
        Logic::AnalyseBlocks(hand.cards, hand.count, blocks);
        CardBuffer triples;
        triples.assign(blocks.tripleCards, static_cast<uint8_t>(3 * blocks.tripleCount));
        if (countSharingFace(play, triples) + bombFaces >= 2) {
            return kUnusable;
        }
    }
    return score;
}

} // namespace

// Writes each order as a row of kExtractorCount bytes from outputCount on. The caller sets the
// starting count and provides room for every row.
void CDouDiZhuGameLogic::PermuteExtractorOrders(uint8_t* items, uint8_t depth, uint8_t length, uint8_t* output,
                                                uint8_t& outputCount) {
    if (length > kExtractorCount) {
        return;
    }
    if (depth == length) {
        std::memcpy(output + kExtractorCount * outputCount, items, length);
        ++outputCount;
        return;
    }
    for (uint8_t i = depth; i < length; ++i) {
        std::swap(items[depth], items[i]);
        PermuteExtractorOrders(items, static_cast<uint8_t>(depth + 1), length, output, outputCount);
        // Swapping back restores the items, so the next choice at this depth starts from the same
        // arrangement.
        std::swap(items[depth], items[i]);
    }
}

int8_t CDouDiZhuGameLogic::EvaluatePlay(const CardByte* hand, uint8_t handCount, const CardByte* play,
                                        uint8_t playCount, CardByte* singlesOut) {
    // Cleared before the checks, so the caller reads zeros and no stale cards even when the input
    // is refused.
    if (singlesOut != nullptr) {
        std::memset(singlesOut, 0, kMaxHandCards);
    }
    CardBuffer handCards;
    CardBuffer playCards;
    if (handCount == 0 || !handCards.assign(hand, handCount) || !playCards.assign(play, playCount)) {
        return kUnusable;
    }
    const CardBuffer rest = handWithout(sortedHand(hand, handCount), playCards);

    // Orders that share a prefix share its extractions: levels[d] holds the
    // counts after the first d extractors of the current order.
    ValueCounts levels[kExtractorCount + 1] = {ValueCounts(rest), ValueCounts(rest), ValueCounts(rest),
                                               ValueCounts(rest), ValueCounts(rest)};
    const uint8_t* previous = nullptr;
    // With 3 4 5 6 7 7, taking pairs first leaves four lone cards, while taking straights first
    // leaves one seven. The result is 1.
    int score = kUnusable;
    ValueCounts best = levels[0];
    for (const auto& order : extractorOrders().orders) {
        int shared = 0;
        // Going from 0 1 2 3 to 0 1 3 2 shares two steps, so only levels 3 and 4 are rebuilt.
        // Level 0 is never written and keeps the full rest.
        while (previous != nullptr && shared < kExtractorCount && order[shared] == previous[shared]) {
            ++shared;
        }
        for (int depth = shared; depth < kExtractorCount; ++depth) {
            levels[depth + 1] = levels[depth];
            levels[depth + 1].extract(order[depth]);
        }
        const int lone = levels[kExtractorCount].loneCount();
        // On a tie the earlier order stays, which also decides the lone cards reported in
        // singlesOut.
        if (lone < score) {
            score = lone;
            best = levels[kExtractorCount];
        }
        previous = order;
    }
    if (singlesOut != nullptr) {
        const CardBuffer lone = best.loneCards();
        std::memcpy(singlesOut, lone.cards, lone.count);
    }

    const uint8_t type = GetCardType(play, playCount);
    score += highAttachmentPenalty(type, playCards);
    score += brokenTriplePenalty(type, handCards, playCards);
    if (playCount == 0) {
        return static_cast<int8_t>(score);
    }
    // Comes last because it can replace the whole score with a fixed mark, which later additions
    // would distort.
    return static_cast<int8_t>(scoreBombBreaking(score, type, handCards, playCards));
}

} // namespace GAME_LOGIC_DOUDIZHU
