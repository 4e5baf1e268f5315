/*
 * Chooses the opening play by trying a fixed series of steps, where the first that returns true
 * decides. The early steps look for a hand that is finished in one or two plays; the last sets
 * bomb material aside and leads from what remains. The steps read the hand's groups of plain
 * cards, which run from highest to lowest, so index 0 is the highest group of a size and the last
 * index the lowest.
 */
#include "LeadPlanner.h"

#include "GuanDanRandom.h"
#include "PlayResultEdit.h"

#include <iterator>

namespace {

constexpr uint8_t kHighRunValue = 10;    // runs from here up are kept back
constexpr uint8_t kHighSingleValue = 12; // singles from here up are kept back
constexpr uint8_t kBombPlayOpponentCards = 6;

// The types led when they finish the hand in two plays, in this order.
constexpr uint8_t kTwoPlayTypes[] = {kTypePair, kTypeTriple, kTypeStraight, kTypeTube,
                                     kTypePlate, kTypeTripleWithPair, kTypeStraightFlush};
// The small leads, in the order they are tried and counted.
constexpr uint8_t kSmallLeadTypes[] = {kTypeStraight, kTypeTube, kTypePlate,
                                       kTypeTripleWithPair, kTypePair, kTypeTriple};

} // namespace

// Both references are kept, so the logic and the hand must outlive the planner.
LeadPlanner::LeadPlanner(const CGuanDanGameLogic& logic, const SearchHand& hand, uint8_t opponentCount)
    : logic_(logic), hand_(hand), opponentCount_(opponentCount)
{
}

bool LeadPlanner::Plan(PlayResult& out) const
{
    return LeadWholeHand(out) || LeadAroundFourJokers(out) || LeadLongBomb(out) || LeadOneOfTwoPlays(out) ||
           LeadFromBombFreeCards(out);
}

bool LeadPlanner::IsOnePlay(const CardByte* cards, uint8_t count) const
{
    return logic_.GetPlayType(cards, count) != kTypeInvalid;
}

bool LeadPlanner::LeavesOnePlay(const PlayResult& play, PlayResult& rest) const
{
    AssignPlay(rest, hand_.cards, hand_.count);
    if (!CGuanDanGameLogic::RemoveCard(play.cards, play.count, rest.cards, rest.count)) {
        return false;
    }
    // RemoveCard has edited the copy in place but not its count; this shortens it and zeroes the
    // tail. A play of 4 from 10 cards leaves 6.
    AssignPlay(rest, rest.cards, static_cast<uint8_t>(rest.count - play.count));
    return IsOnePlay(rest.cards, rest.count);
}

bool LeadPlanner::IsBig(CardByte card) const
{
    // This is the card's face, in which the ace is 1, so the ace needs a test of its own.
    const uint8_t value = cardValue(card);
    return value == logic_.GetMainValue() || value == kAceValue || value >= kSmallJokerValue;
}

bool LeadPlanner::PlayBombOrRest(const PlayResult& bomb, const PlayResult& rest, PlayResult& out) const
{
    // Against 6 cards the bomb goes first, against 7 the rest.
    out = opponentCount_ <= kBombPlayOpponentCards ? bomb : rest;
    return true;
}

bool LeadPlanner::LeadWholeHand(PlayResult& out) const
{
    if (!IsOnePlay(hand_.cards, hand_.count)) {
        return false;
    }
    AssignPlay(out, hand_.cards, hand_.count);
    return true;
}

bool LeadPlanner::LeadAroundFourJokers(PlayResult& out) const
{
    PlayResult jokers{};
    PlayResult rest{};
    if (hand_.count <= 4 || hand_.cards[1] != kBigJoker || hand_.cards[2] != kSmallJoker ||
        !CGuanDanGameLogic::SearchFourJokers(hand_.cards, hand_.count, jokers) || !LeavesOnePlay(jokers, rest)) {
        return false;
    }
    return PlayBombOrRest(jokers, rest, out);
}

bool LeadPlanner::LeadLongBomb(PlayResult& out) const
{
    const uint8_t wilds = hand_.wildCount;
    // The size counts plain cards only: from 6 to 8 with no wild card, from 4 to 8 with two, so
    // the finished bomb has 6 to 10 cards. Only the highest group of each size is tried.
    for (uint8_t size = static_cast<uint8_t>(6 - wilds); size <= 8; ++size) {
        if (GroupCount(hand_.plainGroups, size) == 0) {
            continue;
        }
        PlayResult bomb{};
        AssignPlay(bomb, GroupAt(hand_.plainGroups, size, 0), size);
        for (uint8_t i = 0; i < wilds; ++i) {
            AppendToPlay(bomb, hand_.wildCard);
        }
        logic_.SortCardList(bomb.cards, bomb.count, 0);
        PlayResult rest{};
        if (LeavesOnePlay(bomb, rest)) {
            return PlayBombOrRest(bomb, rest, out);
        }
    }
    return false;
}

bool LeadPlanner::LeadOneOfTwoPlays(PlayResult& out) const
{
    // For a pair of fives and a nine, the pair is found and the nine remains: against 2 cards the
    // nine is led, otherwise the pair.
    for (uint8_t type : kTwoPlayTypes) {
        PlayResult play{};
        PlayResult rest{};
        if (logic_.SearchCardOfType(hand_.cards, hand_.count, type, true, nullptr, 0, play) &&
            LeavesOnePlay(play, rest)) {
            // The opponent could answer a play of its own size: that one waits.
            out = play.count == opponentCount_ ? rest : play;
            return true;
        }
    }
    return false;
}

bool LeadPlanner::LeadFromBombFreeCards(PlayResult& out) const
{
    // Groups that would make bombs with the wild cards stay in the hand.
    const uint8_t keptFrom = static_cast<uint8_t>(4 - hand_.wildCount);
    PlayResult rest{};
    AssignPlay(rest, hand_.cards, hand_.count);
    // With one wild card, triples and longer groups leave rest; with two, pairs go as well. The
    // wild cards themselves stay in rest.
    for (uint8_t size = keptFrom; size <= kMaxGroupSize; ++size) {
        for (uint8_t i = 0; i < GroupCount(hand_.plainGroups, size); ++i) {
            if (CGuanDanGameLogic::RemoveCard(GroupAt(hand_.plainGroups, size, i), size, rest.cards, rest.count)) {
                rest.count = static_cast<uint8_t>(rest.count - size);
            }
        }
    }
    return rest.count == 0 ? LeadLowestBomb(keptFrom, out) : LeadSmall(rest, out);
}

bool LeadPlanner::LeadLowestBomb(uint8_t fromSize, PlayResult& out) const
{
    for (uint8_t size = fromSize; size <= kMaxGroupSize; ++size) {
        const uint8_t groups = GroupCount(hand_.plainGroups, size);
        if (groups != 0) {
            AssignPlay(out, GroupAt(hand_.plainGroups, size, static_cast<uint8_t>(groups - 1)), size);
            return true;
        }
    }
    return false;
}

bool LeadPlanner::IsLowLead(const PlayResult& play, uint8_t type) const
{
    // The face alone would pass an ace (1) or a five at level 5, so plays other than runs also go
    // through IsBig. A run led by a 9 is low, one led by a 10 is not.
    const uint8_t value = cardValue(play.cards[0]);
    const bool run = type == kTypeStraight || type == kTypeTube || type == kTypePlate;
    return value < kHighRunValue && (run || !IsBig(play.cards[0]));
}

bool LeadPlanner::LeadLowSingle(PlayResult& out) const
{
    const uint8_t singles = GroupCount(hand_.plainGroups, 1);
    if (singles <= 1 || opponentCount_ <= 1) {
        return false;
    }
    const CardByte lowest = GroupAt(hand_.plainGroups, 1, static_cast<uint8_t>(singles - 1))[0];
    // A jack (11) may still be led, a queen (12) not; IsBig catches the ace, whose face is 1.
    if (IsBig(lowest) || cardValue(lowest) >= kHighSingleValue) {
        return false;
    }
    AssignPlay(out, &lowest, 1);
    return true;
}

bool LeadPlanner::LeadSmall(const PlayResult& rest, PlayResult& out) const
{
    PlayResult found[std::size(kSmallLeadTypes)];
    uint8_t foundCount = 0;
    for (uint8_t type : kSmallLeadTypes) {
        // The low single is tried right after the straight.
        if (type == kTypeTube && LeadLowSingle(out)) {
            return true;
        }
        PlayResult play{};
        if (!logic_.SearchCardOfType(rest.cards, rest.count, type, true, nullptr, 0, play)) {
            continue;
        }
        if (IsLowLead(play, type)) {
            out = play;
            return true;
        }
        found[foundCount++] = play;
    }
    if (foundCount == 0) {
        return LeadOneCard(out);
    }
    // At least one play was found, so the index falls in the filled part of found. The draw uses
    // the generator as it stands, without a Reseed.
    out = found[RandomBelow(foundCount)];
    return true;
}

bool LeadPlanner::LeadOneCard(PlayResult& out) const
{
    const bool highest = opponentCount_ == 1;
    const uint8_t singles = GroupCount(hand_.plainGroups, 1);
    // Groups of one card stand back to back, so the singles can be indexed as one list. Without
    // singles the whole hand is the pool, and a group may be broken up.
    const CardByte* pool = singles != 0 ? GroupAt(hand_.plainGroups, 1, 0) : hand_.cards;
    const uint8_t poolCount = singles != 0 ? singles : hand_.count;
    // The hand must hold a card, or poolCount - 1 would point before the pool.
    AssignPlay(out, pool + (highest ? 0 : poolCount - 1), 1);
    return true;
}
