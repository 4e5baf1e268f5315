// The banker's strategies: its lead and its answer to a farmer's play.
#include "CDouDiZhuGameLogic.h"

#include <cstring>

#include "HandScan.h"
#include "RobotSupport.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;
using namespace robot;

bool oneOfTwoOrThree(int n) { return n == 2 || n == 3; }

// The chosen lead, except that two or three cards headed by the rocket lead it.
bool playChosenOrRocket(const CardBuffer& hand, const PlayTable& plays, int group, int entry, CardByte* result) {
    if (oneOfTwoOrThree(hand.count) && beginsWithRocket(hand)) {
        return writeRocket(result);
    }
    return writePlay(result, entryOf(plays, group, entry));
}

} // namespace

// Works down a fixed cascade: a step that returns true has already written its lead to result, so
// control must return at once or a later step would overwrite it. The early steps look for a way
// to go out soon, the later ones pick by score, and leadBankerLower comes last because it has no
// way to decline.
void CDouDiZhuGameLogic::LeadAsBanker(const CardByte* handCards, uint8_t count, CardByte* result) {
    // Clearing comes before the robotCanPlay test, so a refused call leaves an all-zero result and
    // not whatever the caller's buffer held.
    std::memset(result, 0, kPlayResultSize);
    if (!robotCanPlay(banker, count)) {
        return;
    }
    CardBuffer hand;
    hand.assign(handCards, count);
    const int n = hand.count;
    PlayTablePool::Lease plays(tables);
    ListAllPlays(hand.cards, hand.count, *plays);
    // The listing made just above serves twice, here for the chain pick and further down for
    // leadBankerScored, so it must stay unchanged in between.
    if (ChainPick(*plays, hand, banker, true, true, result)) {
        return;
    }
    for (int16_t opponent : {seatBefore(), seatAfter()}) {
        const CardBuffer theirs = storedHand(opponent);
        if (n == 4 && logicValue(hand.cards[1]) == kValueSmallJoker && theirs.count == 1 &&
            logicValue(hand.cards[2]) < topOf(theirs)) {
            writeSingle(result, hand.cards[2]);
            return;
        }
        if (LeadFourWithTwoSingles(hand.cards, hand.count, theirs.cards, theirs.count, result)) {
            return;
        }
    }
    if (PlayAllButOne(hand, result) || PlayRocketThenFinish(hand, result)) {
        return;
    }
    if (oneOfTwoOrThree(n) && beginsWithRocket(hand)) {
        writeRocket(result);
        return;
    }
    if (isOnePlay(hand)) {
        writePlay(result, hand);
        return;
    }
    // A single card is already handled as one play above; from two cards on the hand can be split
    // into a head and a tail.
    if (n >= 2 && leadBankerHeadOrTail(hand, result)) {
        return;
    }
    if (leadBankerScored(hand, *plays, result)) {
        return;
    }
    leadBankerLower(hand, result);
}

// beginFollow prepares turn and the table of beating plays that the later steps read, so it has to
// run first. After it come the ways to finish, then a same-type answer chosen by score, then a
// high single, and last the lowest-scored answer.
void CDouDiZhuGameLogic::FollowAsBanker(const CardByte* hand, uint8_t count, int16_t turnSeat,
                                        const CardByte* turnCards, uint8_t turnCount, CardByte* result) {
    PlayTablePool::Lease beating(tables);
    FollowTurn turn;
    if (!beginFollow(turn, hand, count, turnSeat, turnCards, turnCount, *beating, result)) {
        return;
    }
    if (PlayWholeHandBomb(turn) || PlayRocketThenFinish(turn.hand, result) || playBombToFinish(turn, banker) ||
        ChainPick(*beating, turn.hand, banker, false, false, result)) {
        return;
    }
    const SameTypeScores scores = scoreSameType(turn);
    // Lower scores are better here. With no same-type answer, or with even the best one at
    // kBadScore or worse, the decision passes to playBombing and is final, whether or not that
    // plays a card.
    if (turn.sameType().empty() || scores.lowest >= kBadScore) {
        playBombing(turn, banker);
        return;
    }
    const bool farmerAboveTen = seatTop(seatBefore()) > 10 || seatTop(seatAfter()) > 10;
    if (chooseSameTypeAnswer(turn, scores, farmerAboveTen)) {
        return;
    }
    const int turnSeatTop = seatTop(turnSeat);
    // For a single this fails only when the card is exactly one below the seat's top, is not an
    // ace and the seat has more than five cards. With a seat top of 13 and eight cards left, a 12
    // gives false, while an 11 (below 12) or a 13 (at least 13) gives true.
    const bool spendHighSingle = turn.type == Single && (turn.top == kValueAce || turn.top >= turnSeatTop ||
                                                         turn.top < turnSeatTop - 1 || userCardCount[turnSeat] <= 5);
    if (spendHighSingle && BeatWithHighSingle(turn)) {
        return;
    }
    playLowestScored(turn);
}

// Tries to go out in two plays, head and tail, by leading the part the farmers cannot answer and
// keeping the other for the next lead. Returns false without a lead when neither part qualifies,
// so that the scored choice can take over.
bool CDouDiZhuGameLogic::leadBankerHeadOrTail(const CardBuffer& hand, CardByte* result) {
    const CardBuffer head = headOf(hand);
    const CardBuffer tail = tailOf(hand);
    const uint8_t headType = typeOf(head);
    const uint8_t tailType = typeOf(tail);
    // Such hands are not split. Their bombs are set aside and the remainder is led if it forms one
    // play; otherwise the method declines.
    if (!bombsOf(hand).empty() || headType == TripleWithSingle || headType == TripleWithPair) {
        const CardBuffer rest = handWithout(hand, bombsOf(hand));
        return isPlay(rest) && writePlay(result, rest);
    }
    const bool headListed = isOnePlay(head);
    const bool tailListed = isOnePlay(tail);
    bool headAnswered = false;
    bool tailAnswered = false;
    bool tailBombed = false;
    PlayTablePool::Lease answers(tables);
    // The flags add up over both farmers, so one farmer with an answer is enough to set them. Head
    // and tail share one answers table, which is why its groups are read before the next listing
    // call.
    for (int16_t opponent : {seatBefore(), seatAfter()}) {
        const CardBuffer theirs = storedHand(opponent);
        if (headListed) {
            ListBeatingPlays(theirs.cards, theirs.count, head.cards, head.count, *answers);
            headAnswered = headAnswered || !answers->groups[headType].empty();
        }
        if (tailListed) {
            ListBeatingPlays(theirs.cards, theirs.count, tail.cards, tail.count, *answers);
            tailAnswered = tailAnswered || !answers->groups[tailType].empty();
            tailBombed = tailBombed || listsBombs(*answers);
        }
    }
    if (tailListed && !tailAnswered && !tailBombed) {
        return writePlay(result, tail);
    }
    // A bomb found against the tail rules out the head as well, since a bomb beats any play that
    // is not itself a bomb or the rocket.
    if (headListed && !headAnswered && !tailBombed) {
        return writePlay(result, head);
    }
    if (!tailListed || tailBombed) {
        return false;
    }
    // Reached when a farmer can answer the tail with its own type but no bomb turned up. Equal
    // tops are enough, because CompareCard asks for a strictly higher value: a 14 led against tops
    // of 14 and 12 cannot be beaten by a single.
    const bool highestCard = topOf(hand) >= seatTop(seatBefore()) && topOf(hand) >= seatTop(seatAfter());
    return highestCard ? writeSingle(result, hand.cards[0]) : writePlay(result, tail);
}

// Scores the listed combinations, drops those that spend too much or help a farmer finish, and
// leads the lowest-topped one among the best. Singles, triples, bombs and the rocket are not among
// the groups scored. Without an acceptable combination it may still lead a single against a farmer
// on one card, and otherwise returns false.
bool CDouDiZhuGameLogic::leadBankerScored(const CardBuffer& hand, const PlayTable& plays, CardByte* result) {
    const int n = hand.count;
    BlockAnalysis blocks;
    AnalyseBlocks(hand.cards, hand.count, blocks);
    // True when triples and loose cards account for the whole hand: 9 9 9 5 3 gives 3 * 1 + 2 = 5.
    // Such a hand has no pair of its own, so a listed pair can come only from breaking a triple.
    const bool triplesAndSingles = blocks.tripleCount >= 1 && 3 * blocks.tripleCount + blocks.singleCount == n;
    const CardBuffer lone = loneCards(hand);
    const int16_t opponents[2] = {seatBefore(), seatAfter()};

    SlotList slots;
    PlayTablePool::Lease answers[2] = {PlayTablePool::Lease(tables), PlayTablePool::Lease(tables)};
    for (int group : {Pair, Straight, PairStraight, TripleStraight, TripleWithSingle, TripleWithPair,
                      FourWithSingles, FourWithPairs}) {
        // Reset for each group, so that the first entry scored always triggers a listing and
        // answers to another type are not reused.
        int listedLength = -1;
        for (int i = 0; i < plays.groups[group].count; ++i) {
            const CardBuffer entry = entryOf(plays, group, i);
            // A pair out of one of the triples of a hand of triples and singles.
            if (group == Pair && triplesAndSingles) {
                bool ofTriple = false;
                for (int t = 0; t < blocks.tripleCount; ++t) {
                    ofTriple = ofTriple || face(blocks.tripleCards[3 * t]) == face(entry.cards[0]);
                }
                if (ofTriple) {
                    continue;
                }
            }
            const int score = EvaluatePlay(hand.cards, hand.count, entry.cards, entry.count, nullptr);
            // Opponents' answers are listed again only when the length changes.
            if (entry.count != listedLength) {
                for (int o = 0; o < 2; ++o) {
                    const CardBuffer theirs = storedHand(opponents[o]);
                    ListBeatingPlays(theirs.cards, theirs.count, entry.cards, entry.count, *answers[o]);
                }
                listedLength = entry.count;
            }
            if (skipsBigCombination(hand, entry, group)) {
                continue;
            }
            // Lone cards run from high to low, so this looks at the second lowest. With lone cards
            // 13, 9, 4 a pair of queens is held back since 9 is below 10; with 13, 11, 4 it stays
            // a candidate.
            if (group == Pair && topOf(entry) >= 11 && lone.count >= 2 &&
                logicValue(lone.cards[lone.count - 2]) < 10) {
                continue;
            }
            bool opponentNearEnd = false;
            for (int o = 0; o < 2; ++o) {
                const PlayGroup& theirAnswers = answers[o]->groups[group];
                // An answer that would leave the opponent with at most one card rules the entry
                // out. For an opponent on six cards, an answer of five cards meets 5 >= 6 - 1.
                opponentNearEnd = opponentNearEnd ||
                                  (!theirAnswers.empty() && theirAnswers.lengths[0] >= userCardCount[opponents[o]] - 1);
            }
            if (opponentNearEnd) {
                continue;
            }
            // Straights and pair straights may end in an ace, but other groups headed by one are
            // held back, as is anything containing a two or a joker. The test below lifts this
            // when the entry empties the hand.
            const bool highCards = (group != Straight && group != PairStraight && topOf(entry) == kValueAce) ||
                                   highestValueOf(entry) >= kValueTwo;
            if (entry.count != n && highCards) {
                continue;
            }
            slots.recordCandidate(score, group, i);
        }
    }
    const int unchanged = lone.count;
    const bool opponentShort = userCardCount[opponents[0]] < 4 || userCardCount[opponents[1]] < 4;
    // The best score must stay under the number of lone cards plus three. With two lone cards a 4
    // is accepted and a 5 is not, unless an opponent has fewer than four cards, when any recorded
    // best will do.
    if (slots.hasBest() && (slots.bestScore() < unchanged + 3 || opponentShort)) {
        return playChosenOrRocket(hand, plays, slots.bestGroup(), slots.pickLowestTopOfBest(plays), result);
    }

    // An opponent on one card: lead the lowest single that still stops it.
    const bool beforeOnOne = userCardCount[opponents[0]] == 1;
    const bool afterOnOne = userCardCount[opponents[1]] == 1;
    if (!beforeOnOne && !afterOnOne) {
        return false;
    }
    const PlayGroup& singles = plays.groups[Single];
    int stopper = -1;
    // Singles are listed from high to low, so the scan can end at the first one that fails, and
    // stopper is left on the last that passed. Against one opponent holding an 11, singles 14, 12,
    // 9 give the 12.
    for (int i = 0; i < singles.count; ++i) {
        const int value = topOf(singles.cards[i]);
        const bool stops = (beforeOnOne && value >= seatTop(opponents[0])) ||
                           (afterOnOne && value >= seatTop(opponents[1]));
        if (!stops) {
            break;
        }
        stopper = i;
    }
    return stopper >= 0 && writeSingle(result, singles.cards[stopper][0]);
}

// The last resort of the lead, which ends in a written play on each path: a scored combination,
// else the hand's last card, else a low lone card.
void CDouDiZhuGameLogic::leadBankerLower(const CardBuffer& hand, CardByte* result) const {
    const CardBuffer beforeHand = storedHand(seatBefore());
    const CardBuffer afterHand = storedHand(seatAfter());
    PlayTablePool::Lease plays(tables);
    // Leads that neither opponent's whole hand beats, big combinations kept back.
    const SlotList slots = scoreLowerLeads(hand, *plays, [&](const CardBuffer& entry, int group) {
        // The opponent's whole hand is passed as the answer, so this is true only if that hand
        // forms one play that beats the entry and would end the game. Five unrelated cards are
        // Invalid and rule nothing out.
        const bool opponentBeats = CompareCard(entry.cards, beforeHand.cards, entry.count, beforeHand.count) ||
                                   CompareCard(entry.cards, afterHand.cards, entry.count, afterHand.count);
        return !opponentBeats && !skipsBigCombination(hand, entry, group);
    });
    if (slots.hasBest()) {
        playChosenOrRocket(hand, *plays, slots.bestGroup(), slots.pickLowestTopOfBest(*plays), result);
        return;
    }
    const CardBuffer lone = loneCards(hand);
    if (lone.empty()) {
        writeSingle(result, hand.back());
        return;
    }
    const bool opponentOnOne = beforeHand.count == 1 || afterHand.count == 1;
    // Takes the lowest lone card, or the second lowest if an opponent is on one card. From 13, 9,
    // 4 that is the 4 normally and the 9 in the second case.
    writeSingle(result, lone.cards[lone.count - (opponentOnOne && lone.count >= 2 ? 2 : 1)]);
}

} // namespace GAME_LOGIC_DOUDIZHU
