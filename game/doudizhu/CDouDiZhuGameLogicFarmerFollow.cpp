// The farmers' answers to a turn play, from the banker or from the partner.
// The farmer before the banker and the one after it share most steps.
#include "CDouDiZhuGameLogic.h"

#include <cstring>

#include "HandScan.h"
#include "RobotSupport.h"

namespace GAME_LOGIC_DOUDIZHU {

using namespace handscan;
using namespace robot;

// Decides a farmer's answer when another seat has played. Both entry points lease a table for the
// plays that beat the turn, prepare the turn and run one ordered list of steps, with a flag for
// the seat's side of the banker. Finishing moves and bombs come first, then reasons to leave the
// trick to the partner, then ordinary answers scored by what they do to the hand. The first step
// that settles the turn ends the search. A turn settled or left with no play written is a pass.
void CDouDiZhuGameLogic::FollowBeforeBanker(const CardByte* hand, uint8_t count, int16_t turnSeat,
                                            const CardByte* turnCards, uint8_t turnCount, CardByte* result) {
    followAsFarmer(hand, count, turnSeat, turnCards, turnCount, false, result);
}

void CDouDiZhuGameLogic::FollowAfterBanker(const CardByte* hand, uint8_t count, int16_t turnSeat,
                                           const CardByte* turnCards, uint8_t turnCount, CardByte* result) {
    followAsFarmer(hand, count, turnSeat, turnCards, turnCount, true, result);
}

void CDouDiZhuGameLogic::followAsFarmer(const CardByte* hand, uint8_t count, int16_t turnSeat,
                                        const CardByte* turnCards, uint8_t turnCount, bool afterBanker,
                                        CardByte* result) {
    // The turn keeps pointing into this table, so the lease must outlive followFarmer.
    PlayTablePool::Lease beating(tables);
    FollowTurn turn;
    if (beginFollow(turn, hand, count, turnSeat, turnCards, turnCount, *beating, result)) {
        followFarmer(turn, afterBanker ? seatAfter() : seatBefore(), afterBanker);
    }
}

// The order of the steps is the strategy: each one assumes that the earlier ones did not apply.
// Moving an ordinary answer up would spend cards before a finishing bomb or a pass for the partner
// is considered.
void CDouDiZhuGameLogic::followFarmer(const FollowTurn& turn, int16_t seat, bool afterBanker) {
    const CardBuffer& hand = turn.hand;
    const int16_t partner = partnerOf(seat);
    // Filled only for the seat after the banker. The other seat never reads it, because
    // pressBanker sits behind the same flag.
    PlayTablePool::Lease bankerPlays(tables);
    if (afterBanker) {
        // The banker on its last card, a single to beat and nothing but lone
        // cards: the highest card.
        if (userCardCount[banker] == 1 && turn.type == Single && loneCards(hand).count == hand.count &&
            turn.top < topOf(hand)) {
            writeSingle(turn.result, hand.cards[0]);
            return;
        }
        const CardBuffer bankerHand = storedHand(banker);
        ListAllPlays(bankerHand.cards, bankerHand.count, *bankerPlays);
    }
    if (PlayWholeHandBomb(turn) || PlayRocketThenFinish(hand, turn.result)) {
        return;
    }
    // Both bomb steps answer the banker only, so neither bombs a play of the partner.
    if (turn.turnSeat == banker && (afterBanker ? playBombAfterBanker(turn) : playBombToFinish(turn, seat))) {
        return;
    }
    if (!afterBanker && handLeadToPartner(turn, partner)) {
        return;
    }
    if (followFarmerCommon(turn, partner, afterBanker)) {
        return;
    }
    if (ChainPick(*turn.beating, hand, seat, false, false, turn.result)) {
        return;
    }
    if (afterBanker && (pressBanker(turn, *bankerPlays) || singleAgainstBankerLone(turn))) {
        return;
    }
    // The results are ignored because nothing follows: a false here just leaves the pass.
    if (turn.turnSeat == banker) {
        followBankerTurn(turn, seat, afterBanker);
    } else if (turn.turnSeat == partner) {
        followPartnerTurn(turn, afterBanker);
    }
}

// Goes on only if the cards outside the bombs form one play, so that a bomb can clear the way for
// them.
bool CDouDiZhuGameLogic::playBombAfterBanker(const FollowTurn& turn) const {
    const CardBuffer bombs = bombsOf(turn.hand);
    const CardBuffer rest = handWithout(turn.hand, bombs);
    if (bombs.empty() || !isPlay(rest)) {
        return false;
    }
    const uint8_t turnCount = turn.turn.count;
    // If the banker holds exactly as many cards as the turn, a plain answer could be beaten by its
    // whole hand, so the bomb is used instead.
    if (typeOf(rest) == turn.type && topOf(rest) > turn.top && userCardCount[banker] != turnCount) {
        // Only a well-formed answer of the turn's type: the whole rest, or
        // the top window of a longer straight or run.
        const bool runKind = turn.type == Straight || turn.type == PairStraight || turn.type == TripleStraight;
        // Against the straight 3 to 7, a rest of 5 to J answers with its top five cards, 7 to J.
        const CardBuffer answer = firstCards(rest, turnCount);
        const bool wellFormed = rest.count == turnCount || (runKind && rest.count > turnCount);
        if (wellFormed && CompareCard(turn.turn.cards, answer.cards, turnCount, answer.count)) {
            return writePlay(turn.result, answer);
        }
    }
    // A bomb on the table needs a higher one. The list runs from the highest down, so its top also
    // tells whether a rocket leads it.
    if (isBombType(turn.type) && topOf(bombs) <= turn.top) {
        return false;
    }
    return topOf(bombs) >= kValueSmallJoker ? writeRocket(turn.result)
                                            : writePlay(turn.result, firstCards(bombs, 4));
}

// Spends the lowest beating bomb to gain the lead when the partner has one card left, or one pair
// while this hand has a pair of ten or lower to lead.
bool CDouDiZhuGameLogic::handLeadToPartner(const FollowTurn& turn, int16_t partner) const {
    const PlayGroup& bombs = turn.beating->groups[Bomb];
    if (bombs.empty()) {
        return false;
    }
    const CardBuffer partnerHand = storedHand(partner);
    const CardBuffer pairs = extract(&GetAllPairs, turn.hand);
    const bool partnerOnLastCard = partnerHand.count == 1;
    const bool partnerOnLastPair = typeOf(partnerHand) == Pair && !pairs.empty() && logicValue(pairs.back()) <= 10;
    return (partnerOnLastCard || partnerOnLastPair) && writePlay(turn.result, lastEntryOf(*turn.beating, Bomb));
}

// True means the turn is settled, not that cards were written: several branches return true with
// an empty result, which makes the farmer pass. False lets the later steps decide.
bool CDouDiZhuGameLogic::followFarmerCommon(const FollowTurn& turn, int16_t partner, bool afterBanker) {
    const CardBuffer& hand = turn.hand;
    const CardBuffer& play = turn.turn;
    // If the whole hand beats the turn, playing it goes out. A four with attachments is left to
    // the other steps.
    if (!isFourWithAttachments(typeOf(hand)) && CompareCard(play.cards, hand.cards, play.count, hand.count)) {
        return writePlay(turn.result, hand);
    }
    const CardBuffer partnerHand = storedHand(partner);
    const CardBuffer bankerHand = storedHand(banker);
    // A banker with one card cannot answer a pair with a pair, so a pair keeps control of the
    // trick.
    if (userCardCount[banker] == 1 && hand.count >= 2 && turn.type == Pair && answerPairAgainstLastCard(turn)) {
        return true;
    }
    if (userCardCount[banker] == 1 && hand.count >= 2 && turn.type == Pair && turn.turnSeat == partner &&
        partnerNearlyOut(partnerHand)) {
        return true; // pass
    }
    // These comparisons use whole hands: they ask whether a seat could go out on this turn, not
    // whether it has some answer.
    const bool bankerBeats = CompareCard(play.cards, bankerHand.cards, play.count, bankerHand.count);
    if (turn.turnSeat == partner && !bankerBeats && partnerWinsUnanswered(turn, partner)) {
        return true; // pass
    }
    const bool partnerBeats = CompareCard(play.cards, partnerHand.cards, play.count, partnerHand.count);
    return afterBanker ? partnerBeats && !bankerBeats : partnerBeats; // pass
}

bool CDouDiZhuGameLogic::answerPairAgainstLastCard(const FollowTurn& turn) const {
    if (!atMostOneLone(turn.hand)) {
        return false;
    }
    BlockAnalysis blocks;
    AnalyseBlocks(turn.hand.cards, turn.hand.count, blocks);
    // The pairs run from high to low, so counting down finds the lowest pair that wins. Failing
    // that, the lowest four is played, which beats any pair.
    for (int k = blocks.pairCount - 1; k >= 0; --k) {
        if (logicValue(blocks.pairCards[2 * k]) > turn.top) {
            return writePlay(turn.result, blocks.pairCards + 2 * k, 2);
        }
    }
    return blocks.fourCount > 0 && writePlay(turn.result, blocks.fourCards + 4 * (blocks.fourCount - 1), 4);
}

bool CDouDiZhuGameLogic::partnerNearlyOut(const CardBuffer& partnerHand) const {
    if (atMostOneLone(partnerHand)) {
        return true;
    }
    PlayTablePool::Lease plays(tables);
    ListAllPlays(partnerHand.cards, partnerHand.count, *plays);
    // The partner also counts as nearly out if shedding one straight or one run of pairs leaves at
    // most one lone card.
    for (int group : {Straight, PairStraight}) {
        for (int i = 0; i < plays->groups[group].count; ++i) {
            if (atMostOneLone(handWithout(partnerHand, entryOf(*plays, group, i)))) {
                return true;
            }
        }
    }
    return false;
}

bool CDouDiZhuGameLogic::partnerWinsUnanswered(const FollowTurn& turn, int16_t partner) {
    const CardBuffer bankerHand = storedHand(banker);
    PlayTablePool::Lease plays(tables);
    ListBeatingPlays(bankerHand.cards, bankerHand.count, turn.turn.cards, turn.turn.count, *plays);
    // Any answer by the banker ends the test. Past this point the table is empty, so the same
    // lease can take the partner's plays.
    if (!listsNothing(*plays)) {
        return false;
    }
    const CardBuffer partnerHand = storedHand(partner);
    ListAllPlays(partnerHand.cards, partnerHand.count, *plays);
    for (int group = Single; group <= Rocket; ++group) {
        const PlayGroup& entries = plays->groups[group];
        for (int i = 0; i < entries.count; ++i) {
            // One play that starts a winning chain is enough, whatever its type.
            if (FindWinningChain(partner, entries.cards[i], entries.lengths[i], true)) {
                return true;
            }
        }
    }
    return false;
}

bool CDouDiZhuGameLogic::followBankerTurn(const FollowTurn& turn, int16_t seat, bool afterBanker) {
    const SameTypeScores scores = scoreSameType(turn);
    const bool hasSameType = !turn.sameType().empty();
    if (hasSameType && scores.lowest < kBadScore && chooseSameTypeAnswer(turn, scores, seatTop(banker) > 10)) {
        return true;
    }
    // Withholds a high single while the banker still has more than five cards and its top is just
    // one above the turn, as with 12 on the table and 13 in the banker's hand. An ace on the table
    // is exempt.
    const bool bankerStillLong = turn.top != kValueAce && turn.top == seatTop(banker) - 1 && userCardCount[banker] > 5;
    if (turn.type == Single && !bankerStillLong && BeatWithHighSingle(turn)) {
        return true;
    }
    // With the banker at four cards or fewer and no answer of this type from the partner, even an
    // answer rejected above for its score is played.
    if (!afterBanker && userCardCount[banker] <= 4 && hasSameType) {
        const CardBuffer partnerHand = storedHand(partnerOf(seat));
        PlayTablePool::Lease partnerAnswers(tables);
        ListBeatingPlays(partnerHand.cards, partnerHand.count, turn.turn.cards, turn.turn.count, *partnerAnswers);
        if (partnerAnswers->groups[turn.type].empty()) {
            return playLowestScored(turn);
        }
    }
    return playBombing(turn, seat);
}

// Beats the partner only when that helps this hand or hinders the banker. A lower score is better:
// scores.lowest is the best any answer reaches and scores.unchanged is the mark the answers are
// measured against.
bool CDouDiZhuGameLogic::followPartnerTurn(const FollowTurn& turn, bool afterBanker) const {
    const SameTypeScores scores = scoreSameType(turn);
    const int n = turn.hand.count;
    const int p = turn.top;
    const uint8_t t = turn.type;
    const int m = scores.lowest;
    const int s0 = scores.unchanged;
    const int16_t partner = turn.turnSeat;
    const bool noAnswer = turn.sameType().empty() || t > FourWithPairs || (!afterBanker && m >= kBadScore);
    // A partner whose whole hand is one play is left alone so that it can go out.
    if (isPlay(storedHand(partner)) || noAnswer) {
        return false; // pass
    }
    const CardBuffer bankerLone = afterBanker ? loneCards(storedHand(banker)) : CardBuffer();
    const int threshold = loneThreshold(bankerLone, 10);
    const bool withAttachments = t == TripleWithSingle || t == TripleWithPair;
    int bestTop = kNoTop;
    CardBuffer chosen;
    for (const SlotList::Slot& slot : scores.slots) {
        if (!slot.used()) {
            continue;
        }
        const CardBuffer entry = entryOf(*turn.beating, t, slot.entry);
        const int v = topOf(entry);
        const int c = slot.score;
        const int length = entry.count;
        // Short plays from triples up with a top of seven or more do not cover the partner: 7 7 7
        // with a single has top 7 and four cards, so it is skipped.
        if (t >= Triple && v >= 7 && length <= 5) {
            continue;
        }
        // Twos and jokers as attachments are held back, unless the play empties the hand.
        const bool spendsHighAttachment = length > 3 && length != n && attachmentAtLeast(entry, kValueTwo);
        const bool pressesBankerLone = afterBanker && t == Single && !bankerLone.empty() && v >= threshold &&
                                       p < kValueAce && c < s0 && p < seatTop(banker);
        // For hands above five cards. With s0 and m both 3, a top of 11 scoring 3 passes but a 12
        // scoring 3 fails, since tops of 12 and 13 must score below s0. Triples with attachments
        // may be one worse than the best.
        const bool firstRule = c < s0 + 3 && (c <= m || (c == m + 1 && withAttachments)) &&
                               (v < 12 || (c < s0 && v <= 13)) && v < bestTop && n > 5;
        // pressesBankerLone does not look at bestTop, so a later slot that meets it replaces the
        // earlier choice.
        if (pressesBankerLone || firstRule) {
            if (!spendsHighAttachment) {
                chosen = entry;
                bestTop = v;
            }
            continue;
        }
        const bool jokerOnTwo = v >= kValueSmallJoker && p >= kValueTwo;
        // For hands below five cards, and it never puts a joker on a partner's two or higher. A
        // hand of exactly five fits neither size rule and depends on the banker test or the last
        // search.
        const bool secondRule = n < 5 && c < s0 + 4 && c <= m && v < bestTop && !jokerOnTwo;
        if (secondRule) {
            chosen = entry;
            bestTop = v;
        }
    }
    if (!chosen.empty()) {
        return writePlay(turn.result, chosen);
    }
    if (n > 5) {
        return false; // pass
    }
    // A last try for hands of five or fewer: among the best-scored answers, the one with the
    // lowest top, and nothing above an ace.
    int lowestTop = kNoTop;
    for (const SlotList::Slot& slot : scores.slots) {
        if (!slot.used() || slot.score >= kBadScore || slot.score > m) {
            continue;
        }
        const CardBuffer entry = entryOf(*turn.beating, t, slot.entry);
        if (topOf(entry) <= kValueAce && topOf(entry) < lowestTop) {
            lowestTop = topOf(entry);
            chosen = entry;
        }
    }
    return !chosen.empty() && writePlay(turn.result, chosen);
}

// Blocks a banker with at most five cards. A partner's play is covered only if its top is below
// ten and the banker holds a play of the same type.
bool CDouDiZhuGameLogic::pressBanker(const FollowTurn& turn, const PlayTable& bankerPlays) const {
    const PlayGroup& answers = turn.sameType();
    const PlayGroup& bankerOwn = bankerPlays.groups[turn.type];
    const bool pressing = turn.turnSeat == banker || (turn.top < 10 && !bankerOwn.empty());
    if (userCardCount[banker] > 5 || answers.empty() || turn.type == Bomb || !pressing) {
        return false;
    }
    // Answers at least as high as the banker's highest play of the type.
    const int floor = bankerOwn.empty() ? 0 : topOf(bankerOwn.cards[0]);
    int best = kUnscored;
    int chosen = -1;
    // The answers run from high to low, so the first one under the floor ends the search.
    for (int i = 0; i < answers.count && topOf(answers.cards[i]) >= floor; ++i) {
        const int score =
            EvaluatePlay(turn.hand.cards, turn.hand.count, answers.cards[i], answers.lengths[i], nullptr);
        // Ties go to the later, lower answer. If the banker's best pair is nines and the hand has
        // queens, tens and eights, equal scores choose the tens, and the eights are not
        // considered.
        if (score <= best) {
            best = score;
            chosen = i;
        }
    }
    // No answer reaches the floor. A single then goes as high as possible, while other types give
    // up their lowest answer.
    if (chosen < 0) {
        chosen = turn.type == Single ? 0 : answers.count - 1;
    }
    return writePlay(turn.result, answers.cards[chosen], answers.lengths[chosen]);
}

// Plays a lone card that the banker's low lone cards cannot beat. It gives up when even the
// banker's lowest lone card is above ten.
bool CDouDiZhuGameLogic::singleAgainstBankerLone(const FollowTurn& turn) const {
    if (turn.type != Single || turn.beating->groups[Single].empty()) {
        return false;
    }
    const CardBuffer mine = loneCards(turn.hand);
    const CardBuffer theirs = loneCards(storedHand(banker));
    if (mine.empty() || theirs.empty() || logicValue(theirs.back()) > 10) {
        return false;
    }
    const auto playLowestLoneFrom = [&](int floor) {
        for (int i = mine.count - 1; i >= 0; --i) {
            const int value = logicValue(mine.cards[i]);
            // Equal to the floor is enough, because an equal card does not beat it. Jokers are
            // kept back by the upper limit.
            if (value > turn.top && value >= floor && value <= kValueTwo) {
                return writeSingle(turn.result, mine.cards[i]);
            }
        }
        return false;
    };
    // Tries to block the banker's two lowest lone cards before settling for the lowest. With 6 and
    // 9 there and a five on the table, J and 7 here give J; with only the 7, the second call plays
    // it against the 6.
    if (theirs.count >= 2 && logicValue(theirs.cards[theirs.count - 2]) <= 10 &&
        playLowestLoneFrom(logicValue(theirs.cards[theirs.count - 2]))) {
        return true;
    }
    return playLowestLoneFrom(logicValue(theirs.back()));
}

} // namespace GAME_LOGIC_DOUDIZHU
