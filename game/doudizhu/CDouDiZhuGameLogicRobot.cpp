// The robot player's entry and the procedures its six strategies share.
#include "CDouDiZhuGameLogic.h"

#include <cstring>

#include "HandScan.h"
#include "RobotSupport.h"

namespace GAME_LOGIC_DOUDIZHU {

using namespace handscan;
using namespace robot;

// Copies the seat's cards as the game object holds them, which may differ from the hand passed in
// by a caller. The seat indexes the arrays unchecked, so it must be valid before the call.
CardBuffer CDouDiZhuGameLogic::storedHand(int seat) const {
    CardBuffer hand;
    hand.assign(userCards[seat], userCardCount[seat]);
    return hand;
}

// Takes the first stored card as the highest, so stored hands must be kept from high to low. An
// empty hand gives 0, which lets a real card outrank it in the comparisons below.
int CDouDiZhuGameLogic::seatTop(int seat) const {
    return userCardCount[seat] > 0 ? logicValue(userCards[seat][0]) : 0;
}

bool CDouDiZhuGameLogic::robotCanPlay(int16_t seat, uint8_t handCount) const {
    return IsValidSeat(banker) && IsValidSeat(seat) && handCount > 0 && handCount <= kMaxHandCards;
}

// Fills the turn record shared by the following strategies. A false return leaves result zeroed,
// which reads as a pass. The record keeps pointers to beating and result, so both must outlive it.
bool CDouDiZhuGameLogic::beginFollow(FollowTurn& turn, const CardByte* hand, uint8_t count, int16_t turnSeat,
                                     const CardByte* turnCards, uint8_t turnCount, PlayTable& beating,
                                     CardByte* result) const {
    std::memset(result, 0, kPlayResultSize);
    // An invalid banker or turn seat leaves nothing to index: pass.
    if (!robotCanPlay(turnSeat, count) || turnCount == 0 || turnCount > kMaxHandCards) {
        return false;
    }
    turn.hand.assign(hand, count);
    turn.turn.assign(turnCards, turnCount);
    turn.type = GetCardType(turnCards, turnCount);
    // The first card stands for the strength of the whole turn, so turnCards must arrive with its
    // deciding card in front.
    turn.top = logicValue(turnCards[0]);
    turn.turnSeat = turnSeat;
    ListBeatingPlays(hand, count, turnCards, turnCount, beating);
    turn.beating = &beating;
    turn.result = result;
    return true;
}

// Picks one of six strategies from the robot's seat and from whether there is a turn to beat, then
// lets the forced answer override the choice. The return value is true on each path; the caller
// learns of a pass from a zero count in result[0].
bool CDouDiZhuGameLogic::SearchOutCardEx(const CardByte* hand, uint8_t handCount, const CardByte* turnCards,
                                         uint8_t turnCount, int16_t turnSeat, int16_t robotSeat,
                                         CardByte* result) {
    std::memset(result, 0, kPlayResultSize);
    // The seat comparisons below need a valid banker. Leaving here still returns true, with the
    // zeroed result meaning a pass.
    if (!IsValidSeat(banker) || handCount > kMaxHandCards || turnCount > kMaxHandCards) {
        return true;
    }
    const bool leads = turnCount == 0;
    if (robotSeat == banker) {
        leads ? LeadAsBanker(hand, handCount, result)
              : FollowAsBanker(hand, handCount, turnSeat, turnCards, turnCount, result);
    } else if (robotSeat == seatBefore()) {
        leads ? LeadBeforeBanker(hand, handCount, robotSeat, result)
              : FollowBeforeBanker(hand, handCount, turnSeat, turnCards, turnCount, result);
    } else if (robotSeat == seatAfter()) {
        leads ? LeadAfterBanker(hand, handCount, robotSeat, result)
              : FollowAfterBanker(hand, handCount, turnSeat, turnCards, turnCount, result);
    }
    // A lead has nothing to be compared with, so the override applies to following turns alone. It
    // must come after the strategy because it judges the play already in result.
    if (!leads) {
        CardBuffer handCards;
        CardBuffer turn;
        handCards.assign(hand, handCount);
        turn.assign(turnCards, turnCount);
        forceAnswerIfNeeded(handCards, turn, turnSeat, result);
    }
    // Counted after the forced answer, so the strategies and the override both see the number of
    // banker plays before this one. A pass does not count.
    if (robotSeat == banker && played(result)) {
        ++bankerPlayCount;
    }
    return true;
}

void CDouDiZhuGameLogic::forceAnswerIfNeeded(const CardBuffer& hand, const CardBuffer& turn, int16_t turnSeat,
                                             CardByte* result) {
    // A play that fails to beat the turn is treated like a pass. CompareCard takes the turn first
    // and the candidate second, and result holds the count in byte 0 with the cards behind it.
    const auto unanswered = [&] {
        return !played(result) || !CompareCard(turn.cards, result + 1, turn.count, result[0]);
    };
    // The turn seat can go out next, in the banker's first exchange; or the
    // banker can go out before either farmer has played a card.
    const bool turnSeatFinishes = IsValidSeat(turnSeat) && isPlay(storedHand(turnSeat)) && bankerPlayCount == 1;
    const bool bankerFinishesFirst = isPlay(storedHand(banker)) && userCardCount[seatBefore()] == kDealtCards &&
                                     userCardCount[seatAfter()] == kDealtCards;
    // Without one of the two threats, or with a valid answer already in place, the strategy's
    // choice stands.
    if (!(turnSeatFinishes && unanswered()) && !(bankerFinishesFirst && unanswered())) {
        return;
    }
    PlayTablePool::Lease answers(tables);
    ListBeatingPlays(hand.cards, hand.count, turn.cards, turn.count, *answers);
    const uint8_t type = GetCardType(turn.cards, turn.count);
    // A bare triple is not answered with another triple here, only with a bomb. For other types
    // the last listed play of the same type comes first and a bomb second; if both groups are
    // empty, result stays as the strategy left it.
    if (type != Triple && !answers->groups[type].empty()) {
        writePlay(result, lastEntryOf(*answers, type));
    } else if (!answers->groups[Bomb].empty()) {
        writePlay(result, lastEntryOf(*answers, Bomb));
    }
}

// Ends the game at once when the first listed bomb is as long as the hand. Only entry 0 is
// examined. Against a bomb turn it must also have the higher top, since equal tops do not beat.
bool CDouDiZhuGameLogic::PlayWholeHandBomb(const FollowTurn& turn) const {
    const PlayGroup& bombs = turn.beating->groups[Bomb];
    if (bombs.empty() || bombs.lengths[0] != turn.hand.count) {
        return false;
    }
    if (isBombType(turn.type) && topOf(bombs.cards[0]) <= turn.top) {
        return false;
    }
    return writePlay(turn.result, bombs.cards[0], bombs.lengths[0]);
}

// Nothing beats the rocket, so playing it wins the next lead, and the remaining cards then go out
// as one play. With two jokers and a pair of fives, the tail from position 2 is the pair, so the
// rocket is played. The count must exceed 2 so that a tail exists.
bool CDouDiZhuGameLogic::PlayRocketThenFinish(const CardBuffer& hand, CardByte* result) {
    if (hand.count <= 2 || !beginsWithRocket(hand) || !isOnePlay(tailFrom(hand, 2))) {
        return false;
    }
    return writeRocket(result);
}

// Plays a long combination that leaves exactly one card. The shapes are tried in the listed order
// and the first fit wins.
bool CDouDiZhuGameLogic::PlayAllButOne(const CardBuffer& hand, CardByte* result) {
    const std::pair<Extractor, uint8_t> shapes[] = {
        {&GetAllLineCard, Straight},
        {&GetAllTriples, TripleStraight},
        {&GetAllPairs, PairStraight},
    };
    for (const auto& [extractor, type] : shapes) {
        const CardBuffer cards = extract(extractor, hand);
        // An extractor can return cards that do not form one run, so the type is checked as well
        // as the count. Four cards such as 5 5 5 7 fail here: the extracted 5 5 5 is a Triple, not
        // a TripleStraight.
        if (hand.count == cards.count + 1 && typeOf(cards) == type) {
            return writePlay(result, cards);
        }
    }
    return false;
}

// Among the table's plays that FindWinningChain accepts, picks the one with the lowest adjusted
// score. requireFinish is passed on to that search; adjustHighTop makes plays topped by a two or a
// joker dearer. Returns false, writing nothing, when no play qualifies.
bool CDouDiZhuGameLogic::ChainPick(const PlayTable& table, const CardBuffer& hand, int16_t seat, bool requireFinish,
                                   bool adjustHighTop, CardByte* result) {
    int best = kUnscored;
    int chosenGroup = 0;
    int chosenEntry = -1;
    for (int group = Single; group <= Rocket; ++group) {
        const PlayGroup& plays = table.groups[group];
        for (int i = 0; i < plays.count; ++i) {
            const CardByte* entry = plays.cards[i];
            const uint8_t length = plays.lengths[i];
            if (!FindWinningChain(seat, entry, length, requireFinish)) {
                continue;
            }
            int score = EvaluatePlay(hand.cards, hand.count, entry, length, nullptr);
            // The limit applies to the raw score, before the surcharges, so a bomb is not thrown
            // out merely because of its extra 4.
            if (score >= kBadScore) {
                continue;
            }
            const uint8_t type = GetCardType(entry, length);
            // The surcharges hold back strong cards: a bomb scored 1 counts as 5 and loses to an
            // ordinary play scored 4, but still wins over one scored 6.
            if (type == Bomb) {
                score += 4;
            } else if (type == Rocket) {
                score += 5;
            } else if (adjustHighTop) {
                const int top = topOf(entry);
                score += top == kValueTwo ? 2 : (top > kValueTwo ? 3 : 0);
            }
            // Lower is better, and the equality lets a later entry replace an earlier one on a
            // tie, including one from a later group.
            if (score <= best) {
                best = score;
                chosenGroup = group;
                chosenEntry = i;
            }
        }
    }
    return chosenEntry >= 0 && writePlay(result, entryOf(table, chosenGroup, chosenEntry));
}

// The hand runs from high to low and the last match is kept, so this gives the lowest two or joker
// above the turn. Against a king, a hand with a joker and two twos gives a two; against a two it
// gives a joker. The turn's type is not examined, so callers must know a single is wanted.
bool CDouDiZhuGameLogic::BeatWithHighSingle(const FollowTurn& turn) {
    int chosen = -1;
    for (int i = 0; i < turn.hand.count; ++i) {
        const int value = logicValue(turn.hand.cards[i]);
        if (value > turn.top && value >= kValueTwo) {
            chosen = i;
        }
    }
    return chosen >= 0 && writeSingle(turn.result, turn.hand.cards[chosen]);
}

// Scores each same-type answer by what it does to the hand and plays the lowest score, the later
// entry on a tie. Bombs are considered only if the turn itself is of that type.
bool CDouDiZhuGameLogic::playLowestScored(const FollowTurn& turn) {
    const PlayGroup& plays = turn.sameType();
    int best = kUnscored;
    int chosen = -1;
    for (int i = 0; i < plays.count; ++i) {
        const int score = EvaluatePlay(turn.hand.cards, turn.hand.count, plays.cards[i], plays.lengths[i], nullptr);
        if (score <= best) {
            best = score;
            chosen = i;
        }
    }
    return chosen >= 0 && writePlay(turn.result, plays.cards[chosen], plays.lengths[chosen]);
}

// Tells whether a combination is too strong to spend yet. Playing the entire hand is never held
// back, and the minimum of three cards protects the reads of the second and third lowest cards.
bool CDouDiZhuGameLogic::skipsBigCombination(const CardBuffer& hand, const CardBuffer& entry, int group) {
    if (entry.count == hand.count || group < Straight || group > TripleWithPair || hand.count < 3) {
        return false;
    }
    const int secondLowest = logicValue(hand.cards[hand.count - 2]);
    const int thirdLowest = logicValue(hand.cards[hand.count - 3]);
    const int lowest = lowestValueOf(entry);
    const int top = topOf(entry);
    // A combination that leaves a single finishing play is allowed however high it is.
    if (!(lowest > secondLowest || top >= 11) || isPlay(handWithout(hand, entry))) {
        return false;
    }
    const bool withAttachments = group == TripleWithSingle || group == TripleWithPair;
    // The length limits let long combinations through, since they shed many cards. A straight 8 to
    // 12 has five cards and top 12, so it counts as big; if the hand's three lowest cards are 3, 4
    // and 6, its lowest card 8 exceeds 6 and it is skipped.
    const bool big = (withAttachments && top >= 11 && entry.count <= 5) ||
                     (group == Straight && top >= 12 && entry.count <= 6) ||
                     ((group == PairStraight || group == TripleStraight) && top >= 12 && entry.count <= 8);
    return big && (withAttachments ? top : lowest) > thirdLowest;
}

// Decides whether to bomb now because what remains after the bombs can finish the hand. The
// remainder must be one play, or two cards whose top exceeds the top card of each opponent.
bool CDouDiZhuGameLogic::playBombToFinish(const FollowTurn& turn, int16_t seat) const {
    const CardBuffer bombs = bombsOf(turn.hand);
    if (bombs.empty()) {
        return false;
    }
    const bool asBanker = seat == banker;
    // A farmer has one opponent, so the banker fills both places and the checks below work for
    // either side.
    const int16_t opponents[2] = {asBanker ? seatBefore() : banker, asBanker ? seatAfter() : banker};
    const CardBuffer rest = handWithout(turn.hand, bombs);
    const bool restAboveOpponents = topOf(rest) > seatTop(opponents[0]) && topOf(rest) > seatTop(opponents[1]);
    if (!isPlay(rest) && !(rest.count == 2 && restAboveOpponents)) {
        return false;
    }
    if (isBombType(turn.type) && topOf(bombs) <= turn.top) {
        return false;
    }
    // When the turn can be answered in kind, a bomb is justified only if the remainder goes out as
    // one play.
    if (!turn.sameType().empty() && !isPlay(rest)) {
        return false;
    }
    if (topOf(bombs) >= kValueSmallJoker) {
        return writeRocket(turn.result);
    }
    // With the rocket ruled out above, the bombs are blocks of four from the highest down, so the
    // first four cards are the highest bomb.
    const CardBuffer highest = firstCards(bombs, 4);
    // If the remainder cannot beat the turn itself, the bomb is needed to gain the lead. Otherwise
    // it is optional, and the opponents' bombs are weighed first.
    if (!CompareCard(turn.turn.cards, rest.cards, turn.turn.count, rest.count)) {
        return writePlay(turn.result, highest);
    }
    const CardBuffer beforeHand = storedHand(seatBefore());
    if (asBanker && bombsOf(beforeHand).empty() && !bombsOf(storedHand(seatAfter())).empty()) {
        return writePlay(turn.result, highest);
    }
    // A higher bomb in an opponent's hand cancels the play: four nines give 9, and an opposing
    // four tens give 10, so the method returns false. The value 0 means that the opponent has no
    // bomb.
    for (int16_t opponent : opponents) {
        const int theirs = highestBomb(storedHand(opponent));
        if (theirs != 0 && topOf(highest) <= theirs) {
            return false;
        }
    }
    return writePlay(turn.result, highest);
}

// Prepares the input of chooseSameTypeAnswer: slots that refer to answers by score, their lowest
// score, and the score of the hand with nothing played, which serves as the price of passing.
CDouDiZhuGameLogic::SameTypeScores CDouDiZhuGameLogic::scoreSameType(const FollowTurn& turn) {
    SameTypeScores scores;
    const PlayGroup& plays = turn.sameType();
    for (int i = 0; i < plays.count; ++i) {
        const int score = EvaluatePlay(turn.hand.cards, turn.hand.count, plays.cards[i], plays.lengths[i], nullptr);
        scores.slots.record(score, turn.type, i);
    }
    scores.lowest = scores.slots.lowestScore();
    scores.unchanged = EvaluatePlay(turn.hand.cards, turn.hand.count, nullptr, 0, nullptr);
    return scores;
}

// Chooses the answer with the lowest top among those with acceptable scores, then decides whether
// to use it, turn it into a bomb or pass. False means that nothing was written.
bool CDouDiZhuGameLogic::chooseSameTypeAnswer(const FollowTurn& turn, const SameTypeScores& scores,
                                              bool bombStop) const {
    const int n = turn.hand.count;
    const int p = turn.top;
    const int turnSeatTop = seatTop(turn.turnSeat);
    const bool withAttachments = turn.type == TripleWithSingle || turn.type == TripleWithPair;
    // One above the big joker's value of 17, so the first acceptable answer is taken whatever its
    // top.
    int bestTop = 18;
    CardBuffer chosen;
    for (const SlotList::Slot& slot : scores.slots) {
        if (!slot.used()) {
            continue;
        }
        const CardBuffer entry = entryOf(*turn.beating, turn.type, slot.entry);
        const int v = topOf(entry);
        // Plays with attachments may score one worse than the lowest, which leaves room for a
        // lower triple. Whatever the type, a score 3 or more above that of passing is refused:
        // with 2 for passing, 5 is out.
        const bool scoreFits = slot.score <= scores.lowest || (slot.score == scores.lowest + 1 && withAttachments);
        if (slot.score >= scores.unchanged + 3 || !scoreFits || v >= bestTop) {
            continue;
        }
        // Refuses to spend twos or jokers in a combination on a turn below a king when the turn
        // seat still holds something higher and both hands are long. A play that empties the hand
        // is exempt, as the check below shows.
        const bool spendsHighOnLowTurn = userCardCount[turn.turnSeat] >= 4 && n >= 5 && entry.count >= 2 &&
                                         v >= kValueTwo && p < 13 && p < turnSeatTop;
        const bool highAttachment = entry.count > 3 && attachmentAtLeast(entry, kValueTwo);
        if ((spendsHighOnLowTurn || highAttachment) && entry.count != n) {
            continue;
        }
        chosen = entry;
        bestTop = v;
    }
    if (chosen.empty()) {
        return false;
    }
    // Holds back a joker answer to a turn of ace or lower when the turn seat has higher cards and
    // more than five cards are in hand. The bomb branch below returns before this is consulted.
    const bool keep = !(p < turnSeatTop && topOf(chosen) >= kValueSmallJoker && p <= kValueAce && n > 5);
    if (topOf(chosen) >= kValueSmallJoker && n >= 2 && beginsWithRocket(turn.hand)) {
        // Holding the rocket, a joker answer may as well be the rocket.
        const CardBuffer rest = tailFrom(turn.hand, 2);
        const int restTop = topOf(rest);
        bool bomb = isPlay(rest);
        bomb = bomb || (rest.count >= 1 && rest.count <= 4 && restTop >= kValueAce);
        bomb = bomb || (EvaluatePlay(turn.hand.cards, turn.hand.count, chosen.cards, chosen.count, nullptr) <= 1 &&
                        restTop >= 11);
        // Low leftovers that are not one play would waste the bomb, so they veto it, but only for
        // callers that pass bombStop.
        const bool stop = restTop <= 10 && !isPlay(rest) && bombStop;
        if (!stop && bomb && !turn.beating->groups[Bomb].empty()) {
            return writePlay(turn.result, lastEntryOf(*turn.beating, Bomb));
        }
    }
    return keep && writePlay(turn.result, chosen);
}

// Weighs up the lowest available bomb. It is played when one of the reasons gathered in worth
// holds, or when the turn seat is down to its last card; otherwise false leaves the choice to the
// caller.
bool CDouDiZhuGameLogic::playBombing(const FollowTurn& turn, int16_t seat) const {
    const PlayGroup& bombs = turn.beating->groups[Bomb];
    if (bombs.empty()) {
        return false;
    }
    int lowest = 0;
    for (int i = 1; i < bombs.count; ++i) {
        if (topOf(bombs.cards[i]) < topOf(bombs.cards[lowest])) {
            lowest = i;
        }
    }
    const CardBuffer bomb = entryOf(*turn.beating, Bomb, lowest);
    const CardBuffer rest = handWithout(turn.hand, bomb);
    const int restTop = topOf(rest);
    const int score = EvaluatePlay(turn.hand.cards, turn.hand.count, bomb.cards, bomb.count, nullptr);
    const CardBuffer turnSeatHand = storedHand(turn.turnSeat);
    const uint8_t turnSeatType = typeOf(turnSeatHand);

    // The turn seat's hand is one small play it could finish with.
    const bool turnSeatFinishesSmall = turnSeatType >= Single && turnSeatType <= TripleWithPair &&
                                       seatTop(turn.turnSeat) < kValueTwo && score < 2;
    bool worth = isPlay(rest);
    if (seat == banker) {
        // The banker must also watch the farmer who did not make the turn, because that farmer
        // could take over the next trick.
        const int16_t otherFarmer = turn.turnSeat == seatAfter() ? seatBefore() : seatAfter();
        worth = worth || (score == 0 && restTop > seatTop(otherFarmer));
        worth = worth ||
                (turnSeatFinishesSmall && restTop >= seatTop(seatBefore()) && restTop >= seatTop(seatAfter()));
        worth = worth || (turnSeatType != Invalid && bankerPlayCount == 1);
    } else {
        // The robot's own count comes from the hand passed in and the partner's from the stored
        // hands; both must still be at the dealt size.
        const bool nobodyPlayedYet = turn.hand.count == kDealtCards && userCardCount[partnerOf(seat)] == kDealtCards;
        worth = worth || (nobodyPlayedYet && isPlay(storedHand(banker)));
        worth = worth || (score == 0 && restTop > seatTop(banker));
        worth = worth || (turnSeatFinishesSmall && restTop >= seatTop(banker));
    }
    // A few cards left under a high card of another value.
    const bool highRest = rest.count >= 1 && rest.count <= 4 && restTop != topOf(bomb) &&
                          restTop > seatTop(turn.turnSeat) && restTop >= kValueTwo;
    worth = worth || highRest;
    // A seat with one card can answer nothing but singles, so a remainder with few lone cards can
    // be led past it. This reason suffices without worth.
    const bool turnSeatOnLastCard = userCardCount[turn.turnSeat] == 1 && atMostOneLone(rest);
    return (turnSeatOnLastCard || worth) && writePlay(turn.result, bomb);
}

} // namespace GAME_LOGIC_DOUDIZHU
