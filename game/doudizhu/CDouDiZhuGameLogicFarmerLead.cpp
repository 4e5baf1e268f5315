// The farmers' leads: play out a hand that can finish, feed the partner,
// keep the banker from finishing, otherwise lead low and well scored.
#include "CDouDiZhuGameLogic.h"

#include <cstring>

#include "HandScan.h"
#include "RobotSupport.h"

namespace GAME_LOGIC_DOUDIZHU {
namespace {

using namespace handscan;
using namespace robot;

// With three cards against a banker on its last card, lead a pair if there is one.
bool leadPairOfThree(const CardBuffer& hand, CardByte* result) {
    if (hand.count != 3) {
        return false;
    }
    // Only neighbours are compared, so equal values must sit side by side in the hand. K 9 9 fails
    // at first = 0 and matches at first = 1, which writes the two nines.
    for (int first : {0, 1}) {
        if (logicValue(hand.cards[first]) == logicValue(hand.cards[first + 1])) {
            return writePlay(result, hand.cards + first, 2);
        }
    }
    return false;
}

// Holding the rocket: lead it when the rest is one play, or the third card
// of a four-card hand.
bool leadAroundRocket(const CardBuffer& hand, CardByte* result) {
    // A bare rocket is refused here because the steps below need cards behind it.
    if (hand.count <= 2 || !beginsWithRocket(hand)) {
        return false;
    }
    if (isOnePlay(tailFrom(hand, 2))) {
        return writeRocket(result);
    }
    // Reached when the two cards behind the rocket are not one play. With both jokers, 9 and 5 the
    // 9 goes out, leaving the rocket to regain the lead and the 5 to finish.
    return hand.count == 4 && writeSingle(result, hand.cards[2]);
}

// The rest is one play once the bombs are out: lead the rest.
bool leadRestBesideBombs(const CardBuffer& hand, CardByte* result) {
    const CardBuffer bombs = bombsOf(hand);
    const CardBuffer rest = handWithout(hand, bombs);
    // Without a bomb the rest would be the whole hand, so the empty check comes first. The write
    // comes last, so a refusal leaves the result untouched.
    return !bombs.empty() && isPlay(rest) && writePlay(result, rest);
}

} // namespace

void CDouDiZhuGameLogic::LeadBeforeBanker(const CardByte* hand, uint8_t count, int16_t robotSeat,
                                          CardByte* result) {
    leadFarmer(hand, count, robotSeat, false, result);
}

void CDouDiZhuGameLogic::LeadAfterBanker(const CardByte* hand, uint8_t count, int16_t robotSeat, CardByte* result) {
    leadFarmer(hand, count, robotSeat, true, result);
}

// Runs the steps from most to least urgent and stops at the first that writes a play. The hand is
// copied as given and later read with cards[0] as its highest card and back() as its lowest, so
// the caller must pass it from high to low.
void CDouDiZhuGameLogic::leadFarmer(const CardByte* handCards, uint8_t count, int16_t seat, bool afterBanker,
                                    CardByte* result) {
    // Cleared before the seat check, so an early return leaves zeros rather than an old play. The
    // caller's buffer must hold kPlayResultSize bytes.
    std::memset(result, 0, kPlayResultSize);
    if (!robotCanPlay(seat, count)) {
        return;
    }
    CardBuffer hand;
    hand.assign(handCards, count);
    // This lease lasts until the function returns, while leadHeadOrTailAgainstBanker and
    // leadFarmerLower take one of their own, so the pool must be able to hand out two tables at
    // once.
    PlayTablePool::Lease plays(tables);
    ListAllPlays(hand.cards, hand.count, *plays);
    if (leadFarmerOpening(hand, *plays, seat, afterBanker, result)) {
        return;
    }
    // The seat after the banker has already tried ChainPick inside leadFarmerOpening. The other
    // seat tries it here, once the opening has found nothing, including the leads that feed the
    // partner.
    if (!afterBanker && ChainPick(*plays, hand, seat, true, true, result)) {
        return;
    }
    if (feedPartnerPair(hand, partnerOf(seat), result) || leadFarmerScored(hand, *plays, result)) {
        return;
    }
    // The last resort: each of its branches writes a play, so it has no result to report.
    leadFarmerLower(hand, afterBanker, result);
}

bool CDouDiZhuGameLogic::leadFarmerOpening(const CardBuffer& hand, const PlayTable& plays, int16_t seat,
                                           bool afterBanker, CardByte* result) {
    if (isOnePlay(hand)) {
        return writePlay(result, hand);
    }
    const CardBuffer bankerHand = storedHand(banker);
    const bool bankerOnOne = bankerHand.count == 1;
    // When every card is a lone one, the lead goes to the highest, which leaves the banker's last
    // card the least chance to beat it.
    if (afterBanker && bankerOnOne && loneCards(hand).count == hand.count) {
        return writeSingle(result, hand.cards[0]);
    }
    if (bankerOnOne && leadPairOfThree(hand, result)) {
        return true;
    }
    if (afterBanker) {
        // The first step to return true has written the play, and short-circuiting keeps the later
        // ones from overwriting it. Reordering the calls therefore changes which lead is chosen.
        return ChainPick(plays, hand, seat, true, true, result) || leadAroundRocket(hand, result) ||
               LeadFourWithTwoSingles(hand.cards, hand.count, bankerHand.cards, bankerHand.count, result) ||
               PlayAllButOne(hand, result) || leadRestBesideBombs(hand, result) ||
               leadHeadOrTailAgainstBanker(hand, true, result);
    }
    if (leadAroundRocket(hand, result) || leadRestBesideBombs(hand, result) ||
        LeadFourWithTwoSingles(hand.cards, hand.count, bankerHand.cards, bankerHand.count, result)) {
        return true;
    }
    // Feed the partner: a low card against its last card, a low pair against its last pair.
    const CardBuffer partnerHand = storedHand(partnerOf(seat));
    // The comparison is strict because an equal card does not beat the lead. If the partner holds
    // an 8, a 5 is led for it, but an 8 is not.
    if (partnerHand.count == 1 && logicValue(hand.back()) < topOf(partnerHand)) {
        return writeSingle(result, hand.back());
    }
    const CardBuffer pairs = extract(&GetAllPairs, hand);
    if (typeOf(partnerHand) == Pair && !pairs.empty() &&
        logicValue(pairs.back()) < topOf(partnerHand)) {
        // Pairs are stored two cards at a time from high to low, so the last two cards are the
        // lowest pair. With K K 7 7 4 4 the offset is 6 - 2 = 4, which gives 4 4.
        return writePlay(result, pairs.cards + pairs.count - 2, 2);
    }
    return PlayAllButOne(hand, result) || leadHeadOrTailAgainstBanker(hand, false, result);
}

// Takes the hand's head and tail as possible leads and checks them against the plays the banker
// really holds. The tail is considered first, and the head is the second choice.
bool CDouDiZhuGameLogic::leadHeadOrTailAgainstBanker(const CardBuffer& hand, bool afterBanker, CardByte* result) {
    if (hand.count < 2) {
        return false;
    }
    const CardBuffer head = headOf(hand);
    const CardBuffer tail = tailOf(hand);
    const uint8_t headType = typeOf(head);
    const uint8_t tailType = typeOf(tail);
    // The seat after the banker gives up altogether on a four with attachments in the tail. The
    // other seat merely refuses that tail further down and may still lead the head.
    if (headType == TripleWithSingle || headType == TripleWithPair ||
        (afterBanker && isFourWithAttachments(tailType))) {
        return false;
    }
    const CardBuffer bankerHand = storedHand(banker);
    PlayTablePool::Lease answers(tables);
    bool headAnswered = false;
    bool tailAnswered = false;
    bool tailBombed = false;
    if (headType != Invalid) {
        // Both queries share one table and ListBeatingPlays clears it on entry, so headAnswered
        // has to be read before the tail is listed.
        ListBeatingPlays(bankerHand.cards, bankerHand.count, head.cards, head.count, *answers);
        headAnswered = !answers->groups[headType].empty();
    }
    if (tailType != Invalid) {
        ListBeatingPlays(bankerHand.cards, bankerHand.count, tail.cards, tail.count, *answers);
        tailAnswered = !answers->groups[tailType].empty();
        // Bombs are listed in their own group, so tailAnswered does not reveal them when the tail
        // is an ordinary play.
        tailBombed = listsBombs(*answers);
    }
    // The two seats fear different answers. After the banker, a bomb alone holds the tail back and
    // an answer of the same type is accepted. Before the banker, an answer of the same type holds
    // it back and a bomb does not.
    const bool leadTail = afterBanker ? tailType != Invalid && !tailBombed
                                      : tailType != Invalid && !isFourWithAttachments(tailType) && !tailAnswered;
    if (leadTail) {
        // No single beats the big joker, so it goes out first and the tail is kept for the next
        // lead.
        return hand.cards[0] == kBigJoker ? writeSingle(result, kBigJoker) : writePlay(result, tail);
    }
    const bool headLeads = afterBanker ? headType != Invalid : isOnePlay(head);
    // A bomb against the tail blocks the head as well, since the tail still has to be played
    // afterwards.
    return headLeads && !headAnswered && !tailBombed && writePlay(result, head);
}

bool CDouDiZhuGameLogic::feedPartnerPair(const CardBuffer& hand, int16_t partner, CardByte* result) const {
    const CardBuffer partnerHand = storedHand(partner);
    // The banker's one remaining card cannot answer a pair, so the pair passes to the partner
    // unopposed. A partner with one card could not use it either.
    if (userCardCount[banker] != 1 || hand.count < 2 || partnerHand.count <= 1 || !atMostOneLone(partnerHand)) {
        return false;
    }
    BlockAnalysis mine;
    BlockAnalysis theirs;
    AnalyseBlocks(hand.cards, hand.count, mine);
    AnalyseBlocks(partnerHand.cards, partnerHand.count, theirs);
    if (mine.pairCount == 0 || theirs.pairCount == 0) {
        return false;
    }
    const CardByte* lowestPair = mine.pairCards + 2 * (mine.pairCount - 1);
    const int value = logicValue(lowestPair[0]);
    // The partner's first pair must be strictly higher than the one led. Pairs of aces and above
    // are kept back.
    return value < kValueAce && value < logicValue(theirs.pairCards[0]) && writePlay(result, lowestPair, 2);
}

bool CDouDiZhuGameLogic::leadFarmerScored(const CardBuffer& hand, const PlayTable& plays, CardByte* result) const {
    const CardBuffer bankerHand = storedHand(banker);
    const uint8_t bankerType = typeOf(bankerHand);
    SlotList slots;
    // Starting at Straight leaves singles, pairs and triples to leadFarmerLower.
    for (int group = Straight; group <= FourWithPairs; ++group) {
        for (int i = 0; i < plays.groups[group].count; ++i) {
            const CardBuffer entry = entryOf(plays, group, i);
            const int score = EvaluatePlay(hand.cards, hand.count, entry.cards, entry.count, nullptr);
            // Aces and higher are saved, unless the play empties the hand and there is nothing
            // left to save them for.
            const bool highCards = entry.count != hand.count && highestValueOf(entry) >= kValueAce;
            // Skips a lead that the banker could beat with its entire hand, which would end the
            // game.
            const bool bankerAnswersWhole =
                entry.count == bankerHand.count && bankerType == group && topOf(entry) < topOf(bankerHand);
            if (skipsBigCombination(hand, entry, group) || highCards || bankerAnswersWhole) {
                continue;
            }
            slots.recordCandidate(score, group, i);
        }
    }
    const int unchanged = loneCards(hand).count;
    // The best score must stay below the lone-card count plus 3. With four lone cards a score of 6
    // is led and 7 is refused, but once the banker is down to four cards any best score will do.
    // hasBest is tested first, so bestScore is not read without a candidate.
    if (!slots.hasBest() || !(slots.bestScore() < unchanged + 3 || bankerHand.count <= 4)) {
        return false;
    }
    return writePlay(result, entryOf(plays, slots.bestGroup(), slots.pickLowestTopOfBest(plays)));
}

void CDouDiZhuGameLogic::leadFarmerLower(const CardBuffer& hand, bool afterBanker, CardByte* result) const {
    const bool bankerOnOne = userCardCount[banker] == 1;
    // For the seat before the banker this list stays empty, which switches off the threshold test
    // below.
    const CardBuffer bankerLone = afterBanker ? loneCards(storedHand(banker)) : CardBuffer();
    const int threshold = loneThreshold(bankerLone, 9);
    PlayTablePool::Lease plays(tables);
    // Low leads; no single against a banker on its last card, none below the
    // banker's lone-card threshold.
    const SlotList slots = scoreLowerLeads(hand, *plays, [&](const CardBuffer& entry, int group) {
        // With a threshold of 9, a single of value 7 is skipped and one of value 9 is kept. The
        // cap of 10 applies to entries of all groups, not just singles.
        const bool belowThreshold = !bankerLone.empty() && topOf(entry) < threshold;
        const bool skippedSingle = group == Single && (bankerOnOne || belowThreshold);
        return !skippedSingle && topOf(entry) <= 10;
    });
    if (slots.hasBest()) {
        // Against a banker on its last card, the lowest single that still stops it.
        const PlayGroup& singles = plays->groups[Single];
        int stopper = -1;
        // Relies on singles running from high to low and keeps the last one that is not below the
        // banker's card. With K, 10 and 7 against a 9 the walk ends at the 7 and leaves the 10. An
        // equal card counts too, as the banker cannot beat it. The stopper stays -1 when the
        // banker has more cards or even the first single is too low.
        for (int i = 0; bankerOnOne && i < singles.count && topOf(singles.cards[i]) >= seatTop(banker); ++i) {
            stopper = i;
        }
        if (stopper >= 0) {
            writeSingle(result, singles.cards[stopper][0]);
        } else {
            writePlay(result, entryOf(*plays, slots.bestGroup(), slots.pickLowestTopOfBest(*plays)));
        }
        return;
    }
    const CardBuffer lone = loneCards(hand);
    if (lone.empty()) {
        writeSingle(result, hand.back());
    } else {
        // With the banker on its last card, the seat after it leads its highest lone card. In
        // other cases the lowest one goes.
        writeSingle(result, afterBanker && bankerOnOne ? lone.cards[0] : lone.back());
    }
}

} // namespace GAME_LOGIC_DOUDIZHU
