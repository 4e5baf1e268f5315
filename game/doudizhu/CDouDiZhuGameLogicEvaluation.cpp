// The hand evaluator: how well a hand splits into blocks after a play.
#include "CDouDiZhuGameLogic.h"

#include <cstring>
#include <utility>

#include "HandScan.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;
using Logic = CDouDiZhuGameLogic;

constexpr int8_t kUnusable = 25;
constexpr int8_t kBad = 20;
constexpr int kExtractorCount = 4;
constexpr int kOrderCount = 24;

// The four extractors, in the numbering the orders use.
const Extractor kExtractors[kExtractorCount] = {
    &Logic::GetAllBombs,
    &Logic::GetAllLineCard,
    &Logic::GetAllTriples,
    &Logic::GetAllPairs,
};

struct ExtractorOrders {
    uint8_t orders[kOrderCount][kExtractorCount];
    ExtractorOrders() {
        uint8_t items[kExtractorCount] = {0, 1, 2, 3};
        uint8_t count = 0;
        Logic::PermuteExtractorOrders(items, 0, kExtractorCount, &orders[0][0], count);
    }
};

const ExtractorOrders& extractorOrders() {
    static const ExtractorOrders orders;
    return orders;
}

// The cards left alone after taking the blocks out in the given order.
CardBuffer loneCardsAfter(const CardBuffer& hand, const uint8_t (&order)[kExtractorCount]) {
    CardBuffer work = hand;
    for (uint8_t extractor : order) {
        work = handWithout(work, extract(kExtractors[extractor], work));
    }
    return extract(&Logic::GetAllSingles, work);
}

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
    return contains(triples, sameValue, card) && !contains(lines, sameFace, card) ? 2 : 0;
}

// The four-card bombs of the hand, without the rocket.
CardBuffer foursOf(const CardBuffer& hand) {
    const CardBuffer bombs = extract(&Logic::GetAllBombs, hand);
    CardBuffer fours;
    const int start = bombs.count >= 2 && bombs.cards[0] == kBigJoker ? 2 : 0;
    fours.append(bombs.cards + start, static_cast<uint8_t>(bombs.count - start));
    return fours;
}

// Plays that break a bomb: unusable, except that straights pay for each card.
// Returns the adjusted score.
int scoreBombBreaking(int score, uint8_t type, const CardBuffer& hand, const CardBuffer& play) {
    const CardBuffer fours = foursOf(hand);
    if (fours.empty() || type >= Bomb) {
        return score;
    }
    const bool straightKind = type == Straight || type == PairStraight;
    for (int b = 0; b < fours.count; b += 4) {
        for (int i = 0; i < play.count; ++i) {
            if (face(play.cards[i]) != face(fours.cards[b]) || logicValue(play.cards[i]) >= kValueTwo) {
                continue;
            }
            if (!straightKind) {
                return kUnusable;
            }
            score += 2;
        }
    }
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
        std::swap(items[depth], items[i]);
    }
}

int8_t CDouDiZhuGameLogic::EvaluatePlay(const CardByte* hand, uint8_t handCount, const CardByte* play,
                                        uint8_t playCount, CardByte* singlesOut) {
    if (singlesOut != nullptr) {
        std::memset(singlesOut, 0, kMaxHandCards);
    }
    CardBuffer handCards;
    CardBuffer playCards;
    if (handCount == 0 || !handCards.assign(hand, handCount) || !playCards.assign(play, playCount)) {
        return kUnusable;
    }
    const CardBuffer rest = handWithout(sortedHand(hand, handCount), playCards);

    int score = kUnusable;
    CardBuffer bestLone;
    for (const auto& order : extractorOrders().orders) {
        const CardBuffer lone = loneCardsAfter(rest, order);
        if (lone.count < score) {
            score = lone.count;
            bestLone = lone;
        }
    }
    if (singlesOut != nullptr && bestLone.count > 0) {
        std::memcpy(singlesOut, bestLone.cards, bestLone.count);
    }

    const uint8_t type = GetCardType(play, playCount);
    score += highAttachmentPenalty(type, playCards);
    score += brokenTriplePenalty(type, handCards, playCards);
    if (playCount == 0) {
        return static_cast<int8_t>(score);
    }
    return static_cast<int8_t>(scoreBombBreaking(score, type, handCards, playCards));
}

} // namespace GAME_LOGIC_DOUDIZHU
