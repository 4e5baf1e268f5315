/*
 * Answers the small questions the robot's strategies ask about a hand and writes down the play
 * they settle on. Types, splits and scores come from static calls into CDouDiZhuGameLogic; nothing
 * is remembered between calls, and results go back by value or into the caller's buffer or table.
 * Several helpers read position as rank, so cards must stand highest first. The longest path is
 * scoreLowerLeads: list plays, filter them, score them, return the short list.
 */
#include "RobotSupport.h"

#include <cstring>

#include "CDouDiZhuGameLogic.h"

namespace GAME_LOGIC_DOUDIZHU::robot {

using Logic = CDouDiZhuGameLogic;

uint8_t typeOf(const CardBuffer& cards) { return Logic::GetCardType(cards.cards, cards.count); }

bool isOnePlay(const CardBuffer& cards) {
    const uint8_t type = typeOf(cards);
    return type != Invalid && !isFourWithAttachments(type);
}

// The whole result is zeroed first, so no card of an earlier answer survives behind a shorter one;
// cards must therefore not point into result. The count byte plus the cards must fit in
// kPlayResultSize.
bool writePlay(CardByte* result, const CardByte* cards, uint8_t count) {
    std::memset(result, 0, kPlayResultSize);
    result[0] = count;
    std::memcpy(result + 1, cards, count);
    return true;
}

bool writeRocket(CardByte* result) {
    const CardByte rocket[] = {kBigJoker, kSmallJoker};
    return writePlay(result, rocket, 2);
}

CardBuffer entryOf(const PlayTable& table, int group, int index) {
    CardBuffer entry;
    const PlayGroup& playGroup = table.groups[group];
    entry.assign(playGroup.cards[index], playGroup.lengths[index]);
    return entry;
}

bool listsNothing(const PlayTable& table) {
    for (int group = Single; group <= Rocket; ++group) {
        if (!table.groups[group].empty()) {
            return false;
        }
    }
    return true;
}

CardBuffer loneCards(const CardBuffer& hand) {
    CardBuffer lone;
    if (hand.empty()) {
        return lone;
    }
    // Without a play to judge, the return value is taken as the number of cards written to
    // lone.cards; scoreLowerLeads uses the same call for a score.
    const int count = Logic::EvaluatePlay(hand.cards, hand.count, nullptr, 0, lone.cards);
    lone.count = static_cast<uint8_t>(count);
    return lone;
}

bool atMostOneLone(const CardBuffer& hand) {
    BlockAnalysis blocks;
    Logic::AnalyseBlocks(hand.cards, hand.count, blocks);
    // Six cards as triple, pair and single give 5 grouped, and 6 <= 5 + 1 holds; a second single
    // makes 7 and fails.
    const int grouped = 3 * blocks.tripleCount + 4 * blocks.fourCount + 2 * blocks.pairCount;
    return hand.count <= grouped + 1;
}

CardBuffer bombsOf(const CardBuffer& hand) { return handscan::extract(&Logic::GetAllBombs, hand); }

int highestBomb(const CardBuffer& hand) { return topOf(bombsOf(hand)); }

// Goes by position alone, not by the play's type; three cards or fewer give false.
bool attachmentAtLeast(const CardBuffer& play, int value) {
    for (int i = 3; i < play.count; ++i) {
        if (logicValue(play.cards[i]) >= value) {
            return true;
        }
    }
    return false;
}

int highestValueOf(const CardBuffer& cards) {
    int highest = 0;
    for (int i = 0; i < cards.count; ++i) {
        const int value = logicValue(cards.cards[i]);
        highest = value > highest ? value : highest;
    }
    return highest;
}

int lowestValueOf(const CardBuffer& cards) {
    // An empty buffer returns this start value, whereas highestValueOf returns 0.
    int lowest = handscan::kValueSmallJoker + 2;
    for (int i = 0; i < cards.count; ++i) {
        const int value = logicValue(cards.cards[i]);
        lowest = value < lowest ? value : lowest;
    }
    return lowest;
}

// For lone values 14, 9, 5 a limit of 10 gives 9, a limit of 7 gives 5 and a limit of 4 gives 0.
int loneThreshold(const CardBuffer& lone, int limit) {
    if (lone.count >= 2 && logicValue(lone.cards[lone.count - 2]) <= limit) {
        return logicValue(lone.cards[lone.count - 2]);
    }
    if (lone.count >= 1 && logicValue(lone.back()) <= limit) {
        return logicValue(lone.back());
    }
    if (lone.count >= 1 && logicValue(lone.cards[0]) <= limit) {
        return logicValue(lone.cards[0]);
    }
    return 0;
}

SlotList scoreLowerLeads(const CardBuffer& hand, PlayTable& plays, const LeadFilter& keep) {
    const uint8_t first = handscan::firstIndexBelowTwo(hand);
    // With 10 cards, first = 8 leaves a tail of two; first = 9 would leave one card, so the whole
    // hand is listed.
    const CardBuffer low = first + 1 < hand.count ? handscan::tailFrom(hand, first) : hand;
    Logic::ListAllPlays(low.cards, low.count, plays);
    SlotList slots;
    // Bombs and the rocket are not scored either, though they stay in plays. The group order
    // matters: on equal scores the later candidate becomes the best.
    for (int group : {Single, Pair, Straight, PairStraight, TripleStraight, TripleWithSingle, TripleWithPair,
                      FourWithSingles, FourWithPairs}) {
        for (int i = 0; i < plays.groups[group].count; ++i) {
            const CardBuffer entry = entryOf(plays, group, i);
            if (keep(entry, group)) {
                // Scored against the full hand, not low, so the twos and jokers left behind count
                // too.
                const int score = Logic::EvaluatePlay(hand.cards, hand.count, entry.cards, entry.count, nullptr);
                slots.recordCandidate(score, group, i);
            }
        }
    }
    return slots;
}

// For an empty hand the count wraps to 255, and firstCards cuts it back to 0.
CardBuffer headOf(const CardBuffer& hand) { return firstCards(hand, static_cast<uint8_t>(hand.count - 1)); }

CardBuffer tailOf(const CardBuffer& hand) {
    CardBuffer tail;
    tail.assign(hand.cards + 1, static_cast<uint8_t>(hand.count - 1));
    return tail;
}

CardBuffer firstCards(const CardBuffer& hand, uint8_t count) {
    CardBuffer first;
    first.assign(hand.cards, count <= hand.count ? count : hand.count);
    return first;
}

} // namespace GAME_LOGIC_DOUDIZHU::robot
