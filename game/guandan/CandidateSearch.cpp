/*
 * Builds the plays a hand can make and offers them to a LowestPlayPicker, which judges them
 * against the turn. A caller takes a picker from NewPicker, chooses a BombLadder if bombs are
 * wanted, and then calls the Offer methods for the families it needs. Plain families read the
 * hand's full groups or run the game logic's searches; wild families read the plain groups and the
 * plain count table and append wild cards for what is missing. LeadAnything goes round the picker
 * and writes its play directly. The search holds references to the logic and the hand and a
 * pointer to the turn, so those must outlive it.
 */
#include "CandidateSearch.h"

#include "CountTablePicks.h"
#include "PlayResultEdit.h"

#include <algorithm>

namespace {

constexpr uint8_t kLargestSameValuePlay = 3;
constexpr uint8_t kSmallestBomb = 4;
constexpr uint8_t kLargestBombBelowStraightFlush = 5;
constexpr uint8_t kSmallestBombAboveStraightFlush = 6;
constexpr uint8_t kAceOnTop = 14;

} // namespace

CandidateSearch::CandidateSearch(const CGuanDanGameLogic& logic, const SearchHand& hand, const CardByte* turn,
                                 uint8_t turnCount)
    : logic_(logic), hand_(hand), turn_(turn), turnCount_(turnCount)
{
}

LowestPlayPicker CandidateSearch::NewPicker() const
{
    return LowestPlayPicker(logic_, turn_, turnCount_);
}

BombLadder CandidateSearch::LadderFromSize(uint8_t smallest)
{
    // A smaller request is raised to 4, so LadderFromSize(2) gives bombs from 4 with straight
    // flushes. From 6 on the straight flush is left out, because it ranks between bombs of 5 and
    // of 6 cards.
    const uint8_t fromSize = std::max(smallest, kSmallestBomb);
    return {fromSize, fromSize <= kLargestBombBelowStraightFlush, 0};
}

BombLadder CandidateSearch::LadderAboveTurn() const
{
    switch (logic_.GetCardType(turn_, turnCount_)) {
    case kTypeStraightFlush:
        return {kSmallestBombAboveStraightFlush, true, RunTopToBeat()};
    case kTypeBomb:
        // Starts at the turn's own size and not one above, since a higher bomb of the same size
        // can still win. The picker refuses the ones that do not.
        return LadderFromSize(turnCount_);
    default:
        return LadderFromSize(kSmallestBomb);
    }
}

// The highest value of the run, the ace above the king unless the run holds
// a 2 (so A-2-3-4-5 tops at 5), the level card at its own value.
uint8_t CandidateSearch::RunTopToBeat() const
{
    RunShape shape{};
    // An empty turn or one that is no run gives 0, which sets no lower limit for the searches.
    if (!RunShapeOf(logic_.GetCardType(turn_, turnCount_), shape)) {
        return 0;
    }
    const bool holdsTwo =
        std::any_of(turn_, turn_ + turnCount_, [](CardByte card) { return cardValue(card) == kTwoValue; });
    uint8_t top = 0;
    for (uint8_t i = 0; i < turnCount_; ++i) {
        const uint8_t value = cardValue(turn_[i]);
        top = std::max(top, value == kAceValue && !holdsTwo ? kAceOnTop : value);
    }
    // For 10-J-Q-K-A the loop ends at 14 and the ace's own value 1 is returned, the form
    // FirstRunWindowAbove takes for an ace on top. A plate of aces and twos ends at 2.
    return top == kAceOnTop ? kAceValue : top;
}

// In mode 0 order the third card of a triple with pair is a triple card.
CardByte CandidateSearch::TripleCardToBeat() const
{
    return logic_.GetCardType(turn_, turnCount_) == kTypeTripleWithPair ? turn_[2] : 0;
}

void CandidateSearch::OfferPlain(LowestPlayPicker& picker, uint8_t type, uint8_t size) const
{
    PlayResult plain{};
    switch (type) {
    case kTypeSingle:
    case kTypePair:
    case kTypeTriple:
        // OfferGroups makes its own offers, so these types return before the shared offer at the
        // end, which is meant for the searches that fill plain.
        OfferGroups(picker, type, size);
        return;
    case kTypeStraight:
    case kTypeTube:
    case kTypePlate:
        logic_.SearchRun(hand_.cards, hand_.count, RunTopToBeat(), type, plain);
        break;
    case kTypeTripleWithPair:
        logic_.SearchTripleWithPair(hand_.cards, hand_.count, TripleCardToBeat(), plain);
        break;
    case kTypeStraightFlush:
        logic_.SearchStraightFlush(hand_.cards, hand_.count, RunTopToBeat(), plain);
        break;
    default:
        return;
    }
    // Whether the search found something is not tested here; what it leaves in plain goes to the
    // picker, which decides.
    picker.Offer(plain, type);
}

void CandidateSearch::OfferWild(LowestPlayPicker& picker, uint8_t type) const
{
    switch (type) {
    case kTypePair:
    case kTypeTriple:
        OfferWildSameValue(picker, type);
        break;
    case kTypeStraight:
    case kTypeTube:
    case kTypePlate:
        OfferWildRuns(picker, type);
        break;
    case kTypeTripleWithPair:
        OfferWildTripleWithPair(picker);
        break;
    case kTypeStraightFlush:
        OfferWildStraightFlushes(picker);
        break;
    default:
        break;
    }
}

void CandidateSearch::OfferPlainBombs(LowestPlayPicker& picker, const BombLadder& ladder) const
{
    for (uint8_t size = ladder.fromSize; size <= kMaxGroupSize; ++size) {
        // Groups of one size lie from high to low, so walking from the back offers the lowest
        // first.
        for (int i = GroupCount(hand_.groups, size) - 1; i >= 0; --i) {
            OfferGroupWithWilds(picker, GroupAt(hand_.groups, size, static_cast<uint8_t>(i)), size, 0, kTypeBomb);
        }
    }
    if (ladder.withStraightFlush) {
        PlayResult flush{};
        logic_.SearchStraightFlush(hand_.cards, hand_.count, ladder.straightFlushTop, flush);
        picker.Offer(flush, kTypeStraightFlush);
    }
}

void CandidateSearch::OfferWildBombs(LowestPlayPicker& picker, const BombLadder& ladder,
                                     bool withWildStraightFlush) const
{
    for (uint8_t wilds = 1; wilds <= hand_.wildCount; ++wilds) {
        // The wild cards count towards the size of the bomb: from 4 cards, one wild card starts at
        // triples and two start at pairs. The sum is held to kMaxGroupSize. The index is an int
        // because the start is a subtraction.
        for (int size = ladder.fromSize - wilds; size + wilds <= kMaxGroupSize; ++size) {
            const auto groupSize = static_cast<uint8_t>(size);
            for (int i = GroupCount(hand_.plainGroups, groupSize) - 1; i >= 0; --i) {
                OfferGroupWithWilds(picker, GroupAt(hand_.plainGroups, groupSize, static_cast<uint8_t>(i)),
                                    groupSize, wilds, kTypeBomb);
            }
        }
    }
    // The ladder's straightFlushTop is not passed on, so flushes too low for the turn are offered
    // as well and left to the picker.
    if (ladder.withStraightFlush && withWildStraightFlush) {
        OfferWildStraightFlushes(picker);
    }
}

void CandidateSearch::OfferFourJokers(LowestPlayPicker& picker) const
{
    PlayResult jokers{};
    CGuanDanGameLogic::SearchFourJokers(hand_.cards, hand_.count, jokers);
    picker.Offer(jokers, kTypeFourJokers);
}

// Does not look at the turn, so it suits a lead and not a follow.
bool CandidateSearch::LeadAnything(PlayResult& out) const
{
    if (logic_.GetPlayType(hand_.cards, hand_.count) != kTypeInvalid) {
        AssignPlay(out, hand_.cards, hand_.count);
        return true;
    }
    // Stops at triples so that a bomb is not spent while a smaller group exists.
    for (uint8_t size = 1; size <= kLargestSameValuePlay; ++size) {
        const uint8_t groups = GroupCount(hand_.groups, size);
        if (groups != 0) {
            AssignPlay(out, GroupAt(hand_.groups, size, static_cast<uint8_t>(groups - 1)), size);
            return true;
        }
    }
    // Reached when each group has four cards or more, or the hand is empty. An empty hand has no
    // last card to take; otherwise the last card is the lowest and is broken out of its group.
    if (hand_.count == 0) {
        return false;
    }
    AssignPlay(out, hand_.cards + hand_.count - 1, 1);
    return true;
}

// Takes cards by value, so the wild cards are appended to a copy and the caller's play stays as it
// was. With wilds 0 the cards are offered unchanged.
bool CandidateSearch::OfferWithWilds(LowestPlayPicker& picker, PlayResult cards, uint8_t wilds,
                                     uint8_t type) const
{
    for (uint8_t i = 0; i < wilds; ++i) {
        AppendToPlay(cards, hand_.wildCard);
    }
    return picker.Offer(cards, type);
}

bool CandidateSearch::OfferGroupWithWilds(LowestPlayPicker& picker, const CardByte* group, uint8_t size,
                                          uint8_t wilds, uint8_t type) const
{
    PlayResult cards{};
    AssignPlay(cards, group, size);
    return OfferWithWilds(picker, cards, wilds, type);
}

bool CandidateSearch::OfferGroups(LowestPlayPicker& picker, uint8_t type, uint8_t size) const
{
    // Whole groups of the wanted size come before breaking larger ones, even when the larger one
    // is lower. With a single 9 and a pair of 5s over a 4, the 9 is accepted and the pair stays
    // whole. Groups of four or more are not broken.
    for (uint8_t groupSize = size; groupSize <= kLargestSameValuePlay; ++groupSize) {
        for (int i = GroupCount(hand_.groups, groupSize) - 1; i >= 0; --i) {
            const CardByte* group = GroupAt(hand_.groups, groupSize, static_cast<uint8_t>(i));
            if (OfferGroupWithWilds(picker, group, size, 0, type)) {
                return true;
            }
        }
    }
    return false;
}

void CandidateSearch::OfferWildSameValue(LowestPlayPicker& picker, uint8_t type) const
{
    // A pair is a single and one wild card; a triple a pair and one, or a single and two.
    for (uint8_t wilds = 1; wilds <= hand_.wildCount; ++wilds) {
        // Uses the type number as a number of cards, so it depends on a pair being type 2 and a
        // triple type 3. A triple less two wild cards asks for singles; a pair less two gives 0
        // and is skipped.
        const int groupSize = type - wilds;
        if (groupSize < 1) {
            continue;
        }
        const auto size = static_cast<uint8_t>(groupSize);
        for (int i = GroupCount(hand_.plainGroups, size) - 1; i >= 0; --i) {
            OfferGroupWithWilds(picker, GroupAt(hand_.plainGroups, size, static_cast<uint8_t>(i)), size, wilds,
                                type);
        }
    }
}

void CandidateSearch::OfferWildRuns(LowestPlayPicker& picker, uint8_t type) const
{
    RunShape shape{};
    if (!RunShapeOf(type, shape)) {
        return;
    }
    // Goes through the windows from the lowest top, without regard to the turn; the picker refuses
    // runs that are too low.
    for (uint8_t start = 0; start < RunWindowCount(shape.length); ++start) {
        PlayResult run{};
        const uint8_t missing =
            TakeRun(hand_.plainTable, start, shape.length, shape.groupSize, hand_.wildCard, run);
        // A window with nothing missing needs no wild card and belongs to OfferPlain. With 5, 6, 8
        // and 9 in hand the window from 5 misses one card, and one wild card is appended at the
        // end, not in the gap.
        if (missing >= 1 && missing <= hand_.wildCount) {
            OfferWithWilds(picker, run, missing, type);
        }
    }
}

void CandidateSearch::OfferWildTripleWithPair(LowestPlayPicker& picker) const
{
    const ValueGroups& groups = hand_.plainGroups;
    const uint8_t pairs = GroupCount(groups, 2);
    const uint8_t singles = GroupCount(groups, 1);
    if (hand_.wildCount >= 1) {
        // Pair i + 1 lies just below pair i; the wild card joins the higher.
        for (int i = pairs - 2; i >= 0; --i) {
            PlayResult cards{};
            AssignPlay(cards, GroupAt(groups, 2, static_cast<uint8_t>(i)), 2);
            AppendToPlay(cards, GroupAt(groups, 2, static_cast<uint8_t>(i + 1))[0]);
            AppendToPlay(cards, GroupAt(groups, 2, static_cast<uint8_t>(i + 1))[1]);
            OfferWithWilds(picker, cards, 1, kTypeTripleWithPair);
        }
    }
    if (hand_.wildCount >= 2) {
        // Both wild cards join the single; only a single above the pair makes a play.
        for (int s = singles - 1; s >= 0; --s) {
            for (int p = pairs - 1; p >= 0; --p) {
                PlayResult cards{};
                AssignPlay(cards, GroupAt(groups, 2, static_cast<uint8_t>(p)), 2);
                AppendToPlay(cards, GroupAt(groups, 1, static_cast<uint8_t>(s))[0]);
                OfferWithWilds(picker, cards, 2, kTypeTripleWithPair);
            }
        }
    }
}

void CandidateSearch::OfferWildStraightFlushes(LowestPlayPicker& picker) const
{
    // Ten windows by four colours make 40 tries. A flush with no gap is left to the plain search,
    // and one with more gaps than wild cards cannot be completed.
    for (uint8_t start = 0; start < RunWindowCount(kFlushLength); ++start) {
        for (uint8_t colour = 0; colour < kSuitColours; ++colour) {
            PlayResult flush{};
            const uint8_t missing = TakeFlush(hand_.plainTable, start, colour, flush);
            if (missing >= 1 && missing <= hand_.wildCount) {
                OfferWithWilds(picker, flush, missing, kTypeStraightFlush);
            }
        }
    }
}
