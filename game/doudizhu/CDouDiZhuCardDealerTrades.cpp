// Trades of the favoured-seat dealer: cards move between two hands so that
// one of them ends with few small singles and pairs, and the landlord's
// bottom cards are re-picked among its strong cards.
//
// Every move goes through the count moves, which never take a card the hand
// does not hold: the deal stays one deck of 54 distinct cards.
#include "CDouDiZhuCardDealer.h"

#include <algorithm>

using namespace ddzdealer;

namespace {

constexpr int kSmallPlayGoal = 2;
constexpr int kMaxSwaps = 15;
constexpr int kMaxBombBreaks = 5;
// Payments are drawn among 3 .. A: never a two or a joker.
constexpr int kPaymentRange = kTwoIndex;
constexpr int kBottomChancePercent = 40;

void moveCards(CountVector& from, CountVector& to, int valueIndex, int count)
{
    for (int i = 0; i < count; ++i) {
        moveOneCount(from, to, valueIndex);
    }
}

// One card per small single and two per small pair of the plan, never more
// than the hand holds (a wild plan may name cards the hand lacks).
CountVector smallCardsToGive(const HandPlan& plan, const CountVector& counts)
{
    CountVector give{};
    for (HandPlan::Group group : {HandPlan::Single, HandPlan::Pair}) {
        const PlanGroup& entries = plan[group];
        const int cardsEach = group == HandPlan::Single ? 1 : 2;
        for (int i = 0; i < entries.count; ++i) {
            const int value = entries.entries[i][0];
            if (value < kAceIndex) {
                give[value] = static_cast<uint8_t>(std::min<int>(counts[value], give[value] + cardsEach));
            }
        }
    }
    return give;
}

// Adds one more card of each value 3 .. K that the hand still has to spare,
// lowest first, until the list holds `wanted` cards.
void padFromHand(CountVector& give, const CountVector& counts, int wanted)
{
    for (int value = 0; value < kAceIndex && totalCards(give) < wanted; ++value) {
        if (counts[value] > give[value]) {
            ++give[value];
        }
    }
}

// Moves the `count` lowest cards of the list from one hand to the other.
void moveLowest(const CountVector& list, int count, CountVector& from, CountVector& to)
{
    for (int value = 0; value < kValueIndexCount && count > 0; ++value) {
        const int moved = std::min<int>(list[value], count);
        moveCards(from, to, value, moved);
        count -= moved;
    }
}

// The seat pays `count` cards for cards of `value`: random cards of 3 .. A
// other than `value`, except that the first may be `value` itself when
// `firstMayBeValue` and the seat holds one. A card picked once is no longer
// held for the next pick. Nothing moves unless every payment was found.
bool payForCards(CountVector& seatCounts, CountVector& otherCounts, int value, int count,
                 bool firstMayBeValue)
{
    CountVector left = seatCounts;
    CountVector paid{};
    for (int i = 0; i < count; ++i) {
        const bool payWithValue = i == 0 && firstMayBeValue && left[value] > 0;
        const int payment = payWithValue ? value : pickHeldValue(left, kPaymentRange, value);
        if (payment < 0) {
            return false;
        }
        moveOneCount(left, paid, payment);
    }
    seatCounts = left;
    addCounts(otherCounts, paid);
    return true;
}

CountVector takeRandomCards(CountVector& from, int count)
{
    CountVector taken{};
    for (int i = 0; i < count; ++i) {
        moveRandomCount(from, taken);
    }
    return taken;
}

// Candidate bottom cards: never more of a value than the hand holds.
class BottomCandidates {
public:
    explicit BottomCandidates(const CountVector& hand) : hand_(hand) {}

    void add(int value, int cards)
    {
        cards_[value] = static_cast<uint8_t>(std::min<int>(hand_[value], cards_[value] + cards));
    }
    void addGroup(const PlanGroup& group, int cardsEach)
    {
        for (int i = 0; i < group.count; ++i) {
            add(group.entries[i][0], cardsEach);
        }
    }
    // Two cards of every run, each at a random value between its ends
    // (inset values cut off at either end).
    void addFromRuns(const PlanGroup& runs, int inset)
    {
        for (int i = 0; i < runs.count; ++i) {
            const int span = runs.lengths[i] - 2 * inset;
            for (int card = 0; card < 2 && span > 0; ++card) {
                add(runs.entries[i][0] + inset + randomBelow(span), 1);
            }
        }
    }
    void keepRandom(int count) { cards_ = takeRandomCards(cards_, std::max(count, 0)); }
    void drop(int value) { cards_[value] = 0; }
    void addSpareCards(int count)
    {
        CountVector spare = hand_;
        for (int value = 0; value < kValueIndexCount; ++value) {
            spare[value] = static_cast<uint8_t>(spare[value] - cards_[value]);
        }
        for (int i = 0; i < count; ++i) {
            moveRandomCount(spare, cards_);
        }
    }
    int size() const { return totalCards(cards_); }
    CountVector& cards() { return cards_; }

private:
    const CountVector& hand_;
    CountVector cards_{};
};

} // namespace

bool CDouDiZhuCardDealer::MoveOneCount(CountVector& from, CountVector& to, int valueIndex) const
{
    return moveOneCount(from, to, valueIndex);
}

int CDouDiZhuCardDealer::MoveRandomCount(CountVector& from, CountVector& to) const
{
    return moveRandomCount(from, to);
}

void CDouDiZhuCardDealer::TradeTowardSeat(int seat, int other, int landlordSeat,
                                          SeatCounts& counts, CountVector& bottom,
                                          int wildIndex) const
{
    if (!IsSeat(seat) || !IsSeat(other) || seat == other) {
        return;
    }
    CountVector& seatCounts = counts[seat];
    CountVector& otherCounts = counts[other];
    // The landlord is judged with the 20 cards it will play.
    const bool withBottom = seat == landlordSeat;
    if (withBottom) {
        addCounts(seatCounts, bottom);
    }

    HandPlan seatPlan;
    HandPlan otherPlan;
    AnalyseHandWild(seatPlan, seatCounts, wildIndex);
    AnalyseHandWild(otherPlan, otherCounts, wildIndex);
    bool fewSmallPlays = false;
    if (CountSmallPlays(seatPlan) > kSmallPlayGoal) {
        for (int swap = 0; swap < kMaxSwaps && !fewSmallPlays; ++swap) {
            SwapSmallCards(seatPlan, otherPlan, seatCounts, otherCounts, wildIndex);
            AnalyseHandWild(seatPlan, seatCounts, wildIndex);
            AnalyseHandWild(otherPlan, otherCounts, wildIndex);
            fewSmallPlays = CountSmallPlays(seatPlan) <= kSmallPlayGoal;
        }
    }
    if (!fewSmallPlays) {
        BuyPairs(seatPlan, otherPlan, seatCounts, otherCounts, kSmallPlayGoal, wildIndex);
        if (CountSmallPlays(seatPlan) > kSmallPlayGoal) {
            BuyTriples(seatPlan, seatCounts, otherCounts, kSmallPlayGoal, wildIndex);
        }
    }

    if (withBottom) {
        bottom.fill(0);
        for (int card = 0; card < kBottomSize; ++card) {
            moveRandomCount(seatCounts, bottom);
        }
    }
}

void CDouDiZhuCardDealer::SwapSmallCards(HandPlan& seatPlan, const HandPlan& otherPlan,
                                         CountVector& seatCounts, CountVector& otherCounts,
                                         int wildIndex) const
{
    const CountVector seatGives = smallCardsToGive(seatPlan, seatCounts);
    CountVector otherGives = smallCardsToGive(otherPlan, otherCounts);
    const int seatSize = totalCards(seatGives);
    if (seatSize > totalCards(otherGives)) {
        padFromHand(otherGives, otherCounts, seatSize);
    }
    const int swapped = std::min(seatSize, totalCards(otherGives));
    moveLowest(seatGives, swapped, seatCounts, otherCounts);
    moveLowest(otherGives, swapped, otherCounts, seatCounts);

    // The swap may have built the seat a bomb; break it up again, one card at
    // a time for a random card of the other.
    AnalyseHandWild(seatPlan, seatCounts, wildIndex);
    for (int round = 0; round < kMaxBombBreaks && seatPlan[HandPlan::Bomb].count > 0; ++round) {
        if (moveOneCount(seatCounts, otherCounts, seatPlan[HandPlan::Bomb].entries[0][0])) {
            moveRandomCount(otherCounts, seatCounts);
        }
        AnalyseHandWild(seatPlan, seatCounts, wildIndex);
    }
}

void CDouDiZhuCardDealer::BuyPairs(HandPlan& seatPlan, const HandPlan& otherPlan,
                                   CountVector& seatCounts, CountVector& otherCounts, int limit,
                                   int wildIndex) const
{
    for (int value = 0; value < kAceIndex; ++value) {
        const bool otherSellsPair = otherPlan[HandPlan::Pair].holdsValue(value) && otherCounts[value] >= 2;
        const bool seatWantsPair = seatPlan[HandPlan::Single].holdsValue(value) ||
                                   seatPlan[HandPlan::Pair].holdsValue(value);
        if (!otherSellsPair || !seatWantsPair ||
            !payForCards(seatCounts, otherCounts, value, 2, false)) {
            continue;
        }
        moveCards(otherCounts, seatCounts, value, 2);
        AnalyseHandWild(seatPlan, seatCounts, wildIndex);
        if (CountSmallPlays(seatPlan) <= limit) {
            return;
        }
    }
}

void CDouDiZhuCardDealer::BuyTriples(HandPlan& seatPlan, CountVector& seatCounts,
                                     CountVector& otherCounts, int limit, int wildIndex) const
{
    for (int value = 0; value < kAceIndex; ++value) {
        if (otherCounts[value] != 3) {
            continue;
        }
        if (payForCards(seatCounts, otherCounts, value, 3, true)) {
            moveCards(otherCounts, seatCounts, value, 3);
        }
        AnalyseHandWild(seatPlan, seatCounts, wildIndex);
        if (CountSmallPlays(seatPlan) <= limit) {
            return;
        }
    }
}

void CDouDiZhuCardDealer::RebuildBottom(CountVector& hand, CountVector& bottom,
                                        int valueIndex) const
{
    CountVector total = hand;
    addCounts(total, bottom);
    HandPlan plan;
    AnalyseHand(plan, total);

    // The strongest cards: bombs, the rocket and lone twos or jokers, of
    // which only a few may go to the bottom.
    BottomCandidates candidates(total);
    candidates.addGroup(plan[HandPlan::Bomb], 4);
    int strongPlays = 0;
    if (plan[HandPlan::Rocket].count > 0) {
        candidates.add(kSmallJokerIndex, 1);
        candidates.add(kBigJokerIndex, 1);
        ++strongPlays;
    }
    const PlanGroup& singles = plan[HandPlan::Single];
    for (int i = 0; i < singles.count; ++i) {
        if (singles.entries[i][0] >= kTwoIndex) {
            candidates.add(singles.entries[i][0], 1);
            ++strongPlays;
        }
    }
    candidates.keepRandom(strongPlays > kBottomSize ? kBottomSize : strongPlays - 1);

    // Cards that runs can spare, but never a low single.
    candidates.addFromRuns(plan[HandPlan::PairRun], 0);
    candidates.addFromRuns(plan[HandPlan::Straight], 1);
    for (int i = 0; i < singles.count; ++i) {
        if (singles.entries[i][0] < kTwoIndex) {
            candidates.drop(singles.entries[i][0]);
        }
    }
    if (valueIndex >= 0 && valueIndex < kValueIndexCount &&
        randomBelow(100) < kBottomChancePercent) {
        candidates.add(valueIndex, total[valueIndex]);
    }

    if (candidates.size() < kBottomSize) {
        candidates.addGroup(plan[HandPlan::Triple], 3);
        const PlanGroup& pairs = plan[HandPlan::Pair];
        for (int i = std::max(pairs.count - 2, 0); i < pairs.count; ++i) {
            candidates.add(pairs.entries[i][0], 2);
        }
    }
    if (candidates.size() < kBottomSize) {
        candidates.addSpareCards(kBottomSize);
    }

    bottom = takeRandomCards(candidates.cards(), kBottomSize);
    hand = total;
    for (int value = 0; value < kValueIndexCount; ++value) {
        hand[value] = static_cast<uint8_t>(hand[value] - bottom[value]);
    }
}
