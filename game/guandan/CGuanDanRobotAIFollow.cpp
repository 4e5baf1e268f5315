// The robot's follow against an opponent: beat cheaply when it can, and bomb
// with a chance that grows as the opponent's hand shrinks.
#include "CGuanDanRobotAI.h"

#include "CGuanDanGameLogic.h"

#include <algorithm>

// The split must be rebuilt from the hand before any rule runs, because the rules search combos_
// and not the raw cards. The rules are const and take nothing out of combos_ when they break up a
// combination, so each decision depends on this fresh SetHand.
bool CGuanDanRobotAI::PlayCardInActive(const CardByte* cards, uint8_t cardCount, int32_t seat,
                                       const CardByte* play, uint8_t playCount, int32_t playSeat,
                                       int32_t countA, int32_t countB, int32_t countC, PlayResult& result)
{
    result = PlayResult{};
    seat_ = static_cast<uint8_t>(seat);
    SetHand(cards, cardCount);
    RobotTurn turn = MakeTurn(countA, countB, countC);
    // SourceOf gets the seat already narrowed to eight bits in seat_, so the assignment above has
    // to come first.
    turn.source = SourceOf(seat_, playSeat);
    ReadPlay(play, playCount, turn);
    // Any source other than Partner goes to FollowOpponent, so the rules there can't assume that
    // the play came from one of the two neighbours; FollowOther tests for it.
    if (turn.source == PlaySource::Partner) {
        FollowPartner(turn, result);
    } else {
        FollowOpponent(turn, result);
    }
    return true;
}

// Keeps two readings of the same play: playedType with the wild cards as they are, type with them
// replaced. FollowOpponent picks its rules from both, so the first GetCardType has to run before
// the replacement.
void CGuanDanRobotAI::ReadPlay(const CardByte* play, uint8_t playCount, RobotTurn& turn) const
{
    // No play is longer than 28 cards; a longer count still finds nothing to beat it.
    turn.playCount = std::min(playCount, kMaxPlayCards);
    std::copy_n(play, turn.playCount, turn.play);
    turn.playedType = logic_->GetCardType(turn.play, turn.playCount);
    // The replacement is made in place, so from here on turn.play holds the replaced cards. Rules
    // that look at turn.play[0] or group the play by value work on those.
    logic_->ReplaceWildCards(turn.play, turn.playCount, turn.play);
    turn.type = logic_->GetCardType(turn.play, turn.playCount);
}

// Going out or nearly out comes first, then the rules for the kind of play. Within each list the
// order matters: a rule for an opponent short of cards stands before the general one, which ends
// in a pass if nothing suits.
bool CGuanDanRobotAI::FollowOpponent(const RobotTurn& turn, PlayResult& result) const
{
    if (FollowFinishingSplit(turn, result)) {
        return true;
    }
    // The rules go by the play as it was made, except that a play its wild
    // cards make a bomb is answered as a bomb: nothing else can beat it.
    const uint8_t row = turn.type >= kTypeStraightFlush ? turn.type : turn.playedType;
    switch (row) {
    case kTypeSingle:
        return RunRules({&CGuanDanRobotAI::FollowSingleAgainstOne, &CGuanDanRobotAI::FollowSingle}, turn, result);
    case kTypePair:
        return RunRules({&CGuanDanRobotAI::FollowPairAgainstTwo, &CGuanDanRobotAI::FollowPairAgainstOne,
                         &CGuanDanRobotAI::FollowPair},
                        turn, result);
    case kTypeTriple:
        return RunRules({&CGuanDanRobotAI::FollowTriple, &CGuanDanRobotAI::FollowTripleAgainstThree,
                         &CGuanDanRobotAI::FollowTripleLate},
                        turn, result);
    case kTypeTripleWithPair:
        return RunRules({&CGuanDanRobotAI::FollowFullHouseUrgent, &CGuanDanRobotAI::FollowFullHouse}, turn,
                        result);
    case kTypeStraightFlush:
    case kTypeBomb:
        return RunRules({&CGuanDanRobotAI::FollowBombUrgent, &CGuanDanRobotAI::FollowBomb}, turn, result);
    // Nothing beats four jokers, so no search is made and no chance is drawn.
    case kTypeFourJokers:
        return Pass(result);
    default:
        return RunRules({&CGuanDanRobotAI::FollowOtherUrgent, &CGuanDanRobotAI::FollowOther}, turn, result);
    }
}

// A hand that is one combination (or a triple and a pair) tries its first one.
bool CGuanDanRobotAI::FollowFinishingSplit(const RobotTurn& turn, PlayResult& result) const
{
    if (!CGuanDanAIHelper::IsFinishingSplit(combos_)) {
        return false;
    }
    const CardCombo& first = combos_.front();
    // Only the first combination is offered, never both. With a triple and a pair left against a
    // triple with pair, this declines, and PlayFullHouseOver then joins the two into one play.
    return Beats(turn, first.cards, first.Size()) && PlayCombo(first, result);
}

bool CGuanDanRobotAI::FollowSingleAgainstOne(const RobotTurn& turn, PlayResult& result) const
{
    if (!turn.OpponentHolds(1)) {
        return false;
    }
    // With at most one combination, or a triple and a pair, left besides bombs, the bomb is spent
    // at once, before jokers and level cards are tried: after it the hand is close to going out.
    if (IsTriplePairBesidesBombs() && PlayWeakestBomb(result)) {
        return true;
    }
    return AnswerLastCard(turn.play[0], result);
}

bool CGuanDanRobotAI::AnswerLastCard(CardByte card, PlayResult& result) const
{
    // Strongest first, the reverse of FollowSingle, which tries the level card, then the small
    // joker, then the big one. PlayHighestCardOver is reached only when the split has no bomb.
    return PlayBigJokerOver(card, result) || PlaySmallJokerOver(card, result) || PlayLevelCardOver(card, result) ||
           PlayWeakestBomb(result) || PlayHighestCardOver(card, result) || Pass(result);
}

bool CGuanDanRobotAI::FollowSingle(const RobotTurn& turn, PlayResult& result) const
{
    const CardByte card = turn.play[0];
    if (PlayBeating(turn, kTypeSingle, End::Weakest, result) || PlayLevelCardOver(card, result) ||
        PlaySmallJokerOver(card, result) || PlayBigJokerOver(card, result)) {
        return true;
    }
    // Where a bomb exists, BombByChance settles the matter even if the draw misses, so whatever
    // follows it in these chains runs only for a hand without bombs. A robot with a bomb and a
    // missed draw passes here, although PlayHighestCardOver might have found a card.
    if (turn.AnswersAlone()) {
        return PlayHeadCardAbove({kTypePair}, turn, result) || BombByChance(kChanceS, turn, result) ||
               PlayHighestCardOver(card, result) || Pass(result);
    }
    if (turn.PartnerStillIn()) {
        return PlayHeadCardAbove({kTypePair}, turn, result) || BombByChance(kChanceL, turn, result) ||
               PlayHeadCardAbove({kTypePlate, kTypeTriple, kTypeTube}, turn, result) || Pass(result);
    }
    return Pass(result);
}

bool CGuanDanRobotAI::FollowPairAgainstTwo(const RobotTurn& turn, PlayResult& result) const
{
    if (!turn.OpponentHolds(2)) {
        return false;
    }
    if ((IsTriplePairBesidesBombs() || OnlyBombs(turn.counts)) && PlayWeakestBomb(result)) {
        return true;
    }
    // The strongest pair goes out, not the weakest as in FollowPair, to leave the player with two
    // cards less room to answer. The closing pass means the later pair rules run only when no
    // opponent holds two cards.
    return PlayBeating(turn, kTypePair, End::Strongest, result) || PlayPairFromLarger(turn, result) ||
           PlayWeakestBomb(result) || Pass(result);
}

bool CGuanDanRobotAI::PlayPairFromLarger(const RobotTurn& turn, PlayResult& result) const
{
    // Two cards from the head of a tube are taken here, while FindFullHousePair takes its pair
    // from the tail.
    return PlayHeadThatBeats(End::Strongest, {kTypeTube, kTypeTriple, kTypePlate}, 2, turn, result);
}

bool CGuanDanRobotAI::FollowPairAgainstOne(const RobotTurn& turn, PlayResult& result) const
{
    // The previous seat's last card counts if that seat made the play, or if the next seat made it
    // and went out with it while the partner is still in. With countB 1 and countA 5, a pair from
    // the previous seat applies and one from the next seat doesn't.
    const bool afterLastCard = turn.source == PlaySource::PreviousSeat ||
                               (turn.source == PlaySource::NextSeat && turn.countA == 0 && turn.countC != 0);
    const bool applies = (turn.countB == 1 && afterLastCard) ||
                         (turn.countB == 0 && turn.countC == 0 && turn.countA == 1);
    // No pass closes this chain. If all three moves fail, FollowPair searches again, finds no pair
    // and no bomb, and passes.
    return applies && (PlayBeating(turn, kTypePair, End::Weakest, result) || PlayWeakestBomb(result) ||
                       PlayPairFromLarger(turn, result));
}

bool CGuanDanRobotAI::FollowPair(const RobotTurn& turn, PlayResult& result) const
{
    if (PlayBeating(turn, kTypePair, End::Weakest, result)) {
        return true;
    }
    if (turn.AnswersAlone()) {
        return PlayPairFromLarger(turn, result) || BombByChance(kChanceS, turn, result) || Pass(result);
    }
    if (!turn.PartnerStillIn()) {
        return Pass(result);
    }
    // The partner may still answer, so a low pair is left to it. Over a joker or level pair the
    // robot only considers a bomb; over an ace or court pair it may also break up a larger
    // combination, if it has no bomb.
    switch (ClassOf(turn.play[0])) {
    case ValueClass::Joker:
    case ValueClass::Level:
        return BombByChance(kChanceS, turn, result) || Pass(result);
    case ValueClass::Court:
        return BombByChance(kChanceL, turn, result) || PlayPairFromLarger(turn, result) || Pass(result);
    default:
        return Pass(result);
    }
}

// The order of the tests decides overlaps: jokers are taken out before the range test, and the
// level value before the court test. With main value 12, a queen is Level, a king (13) and an ace
// (1) are Court, and a ten is Low.
CGuanDanRobotAI::ValueClass CGuanDanRobotAI::ClassOf(CardByte card) const
{
    const uint8_t value = cardValue(card);
    if (value == cardValue(kSmallJoker) || value == cardValue(kBigJoker)) {
        return ValueClass::Joker;
    }
    if (value == logic_->GetMainValue()) {
        return ValueClass::Level;
    }
    const bool court = value == 1 || value >= 11;
    return court ? ValueClass::Court : ValueClass::Low;
}

bool CGuanDanRobotAI::FollowTriple(const RobotTurn& turn, PlayResult& result) const
{
    return PlayBeating(turn, kTypeTriple, End::Weakest, result) ||
           PlayHeadThatBeats(End::Strongest, {kTypeTriple, kTypePlate}, 3, turn, result) ||
           PlayWeakestBomb(result);
}

bool CGuanDanRobotAI::FollowTripleAgainstThree(const RobotTurn& turn, PlayResult& result) const
{
    // Three cards at the previous seat are enough by themselves; three at the next seat count only
    // once the previous seat and the partner are both out.
    const bool applies = turn.countB == 3 || (turn.countA == 3 && turn.countB == 0 && turn.countC == 0);
    if (!applies) {
        return false;
    }
    return (IsTriplePairBesidesBombs() && PlayWeakestBomb(result)) ||
           PlayBeating(turn, kTypeTriple, End::Strongest, result) ||
           PlayHeadThatBeats(End::Weakest, {kTypePlate}, 3, turn, result) || PlayWeakestBomb(result) ||
           Pass(result);
}

bool CGuanDanRobotAI::FollowTripleLate(const RobotTurn& turn, PlayResult& result) const
{
    return PlayBeating(turn, kTypeTriple, End::Weakest, result) ||
           PlayHeadThatBeats(End::Strongest, {kTypePlate}, 3, turn, result) ||
           BombBySeatAndValue(turn, kChanceS, kChanceL, result);
}

bool CGuanDanRobotAI::BombBySeatAndValue(const RobotTurn& turn, const ChanceTable& level,
                                         const ChanceTable& court, PlayResult& result) const
{
    // With nobody else to answer, the value of the play is ignored and the level table is used
    // throughout.
    if (turn.AnswersAlone()) {
        return BombByChance(level, turn, result) || Pass(result);
    }
    if (!turn.PartnerStillIn()) {
        return Pass(result);
    }
    switch (ClassOf(turn.play[0])) {
    case ValueClass::Level:
        return BombByChance(level, turn, result) || Pass(result);
    case ValueClass::Court:
        return BombByChance(court, turn, result) || Pass(result);
    default:
        return Pass(result);
    }
}

// Only the triples are compared, since a triple with pair ranks by its triple. The pair is chosen
// without regard to the pair in the play.
bool CGuanDanRobotAI::PlayFullHouseOver(const RobotTurn& turn, PlayResult& result) const
{
    ValueGroups groups;
    logic_->GroupByValue(turn.play, turn.playCount, groups);
    const uint8_t value = cardValue(groups.groupCards[2][0]);
    // Builds a bare triple of the played value, with the value in the low half of each byte and
    // three different suits in the high half. A play of three eights and two kings gives 0x08,
    // 0x18 and 0x28, which any higher triple must beat.
    const CardByte probe[3] = {value, static_cast<CardByte>(0x10 | value), static_cast<CardByte>(0x20 | value)};
    CardCombo triple;
    CardCombo pair;
    if (!FindBeatingFromStart(probe, 3, kTypeTriple, triple) || !FindFullHousePair(pair)) {
        return false;
    }
    const CardByte cards[5] = {triple.cards[0], triple.cards[1], triple.cards[2], pair.cards[0], pair.cards[1]};
    return PlayCards(cards, 5, result);
}

// The first pair unless it is jokers; else the bottom pair of the first tube; else any first pair.
bool CGuanDanRobotAI::FindFullHousePair(CardCombo& out) const
{
    CardCombo pair;
    const bool hasPair = FindFirstOfType(kTypePair, pair);
    const bool jokers = pair.cards[0] == kSmallJoker || pair.cards[0] == kBigJoker;
    CardCombo tube;
    if (hasPair && !jokers) {
        out = pair;
    } else if (FindFirstOfType(kTypeTube, tube) && tube.Size() >= 2) {
        // The last two cards of the tube: with six cards the offset is 4, so cards 4 and 5 are
        // taken. A pair of jokers is used only when no tube can supply one.
        out = MakeCombo(kTypePair, tube.cards + tube.Size() - 2, 2);
    } else if (hasPair) {
        out = pair;
    } else {
        return false;
    }
    return true;
}

bool CGuanDanRobotAI::FollowFullHouseUrgent(const RobotTurn& turn, PlayResult& result) const
{
    // No chance is drawn here: a bomb goes out whenever the triple with pair can't be beaten in
    // kind.
    return turn.OpponentNearlyOut() && (PlayFullHouseOver(turn, result) || PlayWeakestBomb(result));
}

bool CGuanDanRobotAI::FollowFullHouse(const RobotTurn& turn, PlayResult& result) const
{
    return PlayFullHouseOver(turn, result) || BombBySeatAndValue(turn, kChanceH, kChanceQ, result);
}

bool CGuanDanRobotAI::FollowBombUrgent(const RobotTurn& turn, PlayResult& result) const
{
    return turn.OpponentNearlyOut() && PlayBeating(turn, kTypeBomb, End::Weakest, result);
}

bool CGuanDanRobotAI::FollowBomb(const RobotTurn& turn, PlayResult& result) const
{
    CardCombo bomb;
    const bool found = FindBeatingFromStart(turn.play, turn.playCount, kTypeBomb, bomb);
    // The chance is drawn whether or not a bomb beats.
    const bool hit = ChanceHits(kChanceBombOverBomb.PercentFor(turn.PlayerCount()));
    // A beating bomb with a missed draw is kept, and the robot passes.
    return (found && hit && PlayCombo(bomb, result)) || Pass(result);
}

bool CGuanDanRobotAI::FollowOtherUrgent(const RobotTurn& turn, PlayResult& result) const
{
    // The search uses the type after wild cards are replaced, so that the answer matches what the
    // play counts as; a bomb is tried only when that type has nothing higher.
    return turn.OpponentNearlyOut() && (PlayBeating(turn, static_cast<int8_t>(turn.type), End::Weakest, result) ||
                                        PlayBeating(turn, kTypeBomb, End::Weakest, result));
}

bool CGuanDanRobotAI::FollowOther(const RobotTurn& turn, PlayResult& result) const
{
    if (PlayBeating(turn, static_cast<int8_t>(turn.type), End::Weakest, result)) {
        return true;
    }
    const bool fromOpponent = turn.source == PlaySource::NextSeat || turn.source == PlaySource::PreviousSeat;
    // The chance is drawn without asking whether the partner is still in, unlike in the single,
    // pair and triple rules. A play from neither neighbour is answered only in its own type.
    return (fromOpponent && BombByChance(kChanceS, turn, result)) || Pass(result);
}
