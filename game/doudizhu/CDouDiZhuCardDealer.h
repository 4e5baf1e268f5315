#pragma once

#include "CardTypes.h"
#include "DealerCounts.h"
#include "DealerHandPlan.h"

#include <array>
#include <cstdint>

// Deals a 54-card Dou Di Zhu deck that favours one seat. It plants bombs and
// possibly the rocket, hands the strongest planted set to the favoured seat
// and, when asked, trades cards so that the favoured seat and the landlord
// seat hold few small singles and pairs, then re-picks the three bottom cards
// among the landlord's strong cards. Hands are judged by their value counts
// with a greedy split into plays, tried in three orders.
//
// One process-wide instance, used from the main thread only. Every deal
// reseeds the shared generator from the clock and a deal counter.
class CDouDiZhuCardDealer {
public:
    using CountVector = ddzdealer::CountVector;
    using HandPlan = ddzdealer::HandPlan;
    using SeatCounts = std::array<CountVector, 3>;
    using SuitFlags = std::array<bool, 4>;

    static constexpr int kSeatCount = 3;
    static constexpr int kDeckSize = 54;
    static constexpr int kMaxBombs = 5;
    static constexpr int kNoWild = -1;

    static CDouDiZhuCardDealer* GetInstance();

    CDouDiZhuCardDealer() = default;
    virtual ~CDouDiZhuCardDealer() = default;

    // --- Dealing ---------------------------------------------------------

    // Writes 54 cards to out: seat 0's 17, seat 1's 17, seat 2's 17, then the
    // 3 bottom cards. maxBombs is clamped to 0..5; a seat outside 0..2 is
    // drawn at random; a landlord seat other than 0 and 1 counts as seat 2.
    void RandCardListEx(CardByte* out, int maxBombs, int seat, int landlordSeat,
                        uint8_t tradeFavoured, uint8_t tradeLandlord) const;
    // The same deal with a wild value index (0..12) drawn after dealing and
    // written to wildOut. The trades judge hands with that wild value, and
    // each seat holding a wild card keeps its lowest three of a kind and one
    // wild card out of them.
    void RandCardListExWild(CardByte* out, uint8_t* wildOut, int maxBombs, int seat,
                            int landlordSeat, uint8_t tradeFavoured,
                            uint8_t tradeLandlord) const;

    // --- Trades between hands ------------------------------------------------

    // Trades between seat and other until seat holds few small plays. When
    // seat is the landlord seat it is judged with the bottom cards, and three
    // random cards of it form the bottom afterwards. Seats outside 0..2, or
    // seat equal to other, are refused.
    void TradeTowardSeat(int seat, int other, int landlordSeat, SeatCounts& counts,
                         CountVector& bottom, int wildIndex = kNoWild) const;
    // Swaps the small singles and pairs of both hands, then breaks up the
    // bombs that the swap gave the seat.
    void SwapSmallCards(HandPlan& seatPlan, const HandPlan& otherPlan, CountVector& seatCounts,
                        CountVector& otherCounts, int wildIndex = kNoWild) const;
    // The seat buys the other's small pairs that match its own small cards,
    // paying two cards each.
    void BuyPairs(HandPlan& seatPlan, const HandPlan& otherPlan, CountVector& seatCounts,
                  CountVector& otherCounts, int limit, int wildIndex = kNoWild) const;
    // The seat buys the other's low three-of-a-kinds, paying three cards each.
    void BuyTriples(HandPlan& seatPlan, CountVector& seatCounts, CountVector& otherCounts,
                    int limit, int wildIndex = kNoWild) const;
    // Re-picks the 3 bottom cards among the strong cards of hand + bottom.
    // valueIndex 0..14 may add that value's cards to the choice; any other
    // value (-1 in practice) leaves it out.
    void RebuildBottom(CountVector& hand, CountVector& bottom, int valueIndex) const;

    // --- Hand analysis ---------------------------------------------------

    // The best of the three extraction orders.
    void AnalyseHand(HandPlan& out, const CountVector& counts) const;
    // Like AnalyseHand, with up to three cards at wildIndex standing for any
    // value from 3 to 2; -1 (or no card there) is the plain analysis.
    void AnalyseHandWild(HandPlan& out, const CountVector& counts, int wildIndex) const;
    // True when plan a is better than plan b.
    bool CompareHandPlans(const HandPlan& a, const HandPlan& b) const;
    // Singles and pairs below the ace.
    int CountSmallPlays(const HandPlan& plan) const;

    // Extraction orders: each fills a reset plan and consumes the counts.
    void PlanStraightsFirst(HandPlan& plan, CountVector& counts) const;
    void PlanStraightsBeforePairRuns(HandPlan& plan, CountVector& counts) const;
    void PlanStraightsLast(HandPlan& plan, CountVector& counts) const;

    // Extraction steps. The Take steps report whether they found a play.
    void TakeStraights(HandPlan& plan, CountVector& counts) const;
    bool TakeStraight(HandPlan& plan, CountVector& counts, int start) const;
    bool SplitLongStraight(HandPlan& plan, CountVector& counts) const;
    void TrimStraights(HandPlan& plan, CountVector& counts) const;
    void TakeBombs(HandPlan& plan, CountVector& counts) const;
    bool TakeTripleRun(HandPlan& plan, CountVector& counts) const;
    bool TakePairRun(HandPlan& plan, CountVector& counts) const;
    void TakeRest(HandPlan& plan, CountVector& counts) const;
    void AttachToPlanes(HandPlan& plan, CountVector& counts) const;
    void AttachToTriples(HandPlan& plan, CountVector& counts) const;

    // --- Small operations ------------------------------------------------

    // A random value index weighted by how often the hand holds it (1 slot
    // for once, 4 for twice, 3 for three times, 2 for four times); the last
    // slot is never drawn. -1 for an empty hand.
    int RandomWeightedValue(const CountVector& counts) const;
    // A random free slot: a random start, then the next slot up, wrapping.
    // -1 when all four are taken.
    int RandomFreeSlot(const SuitFlags& taken) const;
    // Prints the bytes as "%d," items and a line end.
    void PrintCardList(const uint8_t* cards, int count) const;
    // Moves one card of valueIndex; false when from holds none.
    bool MoveOneCount(CountVector& from, CountVector& to, int valueIndex) const;
    // Moves one card of the first value from a random start (wrapping) that
    // from holds; returns its value index, or -1 when from is empty.
    int MoveRandomCount(CountVector& from, CountVector& to) const;

private:
    static bool IsSeat(int seat) { return seat >= 0 && seat < kSeatCount; }
    void Deal(CardByte* out, uint8_t* wildOut, int maxBombs, int seat, int landlordSeat,
              uint8_t tradeFavoured, uint8_t tradeLandlord) const;
    void TakeStraightsSplitAndTrim(HandPlan& plan, CountVector& counts) const;
    void FinishPlan(HandPlan& plan, CountVector& counts) const;
    void KeepBestReplacement(HandPlan& best, CountVector& counts, int wildsLeft,
                             int lowestValue) const;
};
