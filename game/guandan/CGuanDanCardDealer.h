#pragma once

#include "CGuanDanAIHelper.h"
#include "CardCombo.h"

#include <array>
#include <cstdint>

class CGuanDanGameLogic;

// Deals the 108 cards of two decks to four seats of 27 and shapes the deal:
// planted straight flushes and bombs, the rest at random, the low cards of
// all hands mixed once more in one deal of four, and the best and
// second-best hands moved to the seats the caller asks for. Seats hold
// combinations until the hands are written out. The owner hands it the
// shared rules object with SetLogic before the first deal.
class CGuanDanCardDealer {
public:
    static constexpr uint8_t kSeatCount = 4;
    static constexpr uint8_t kDealSize = 108; // four rows of 27, row n for seat n
    // No deal plants more: two four-card bombs of each value, and fewer
    // straight flushes still (five at most in a suit's 26 cards).
    static constexpr int32_t kMostPlanted = 26;

    CGuanDanCardDealer() = default;
    virtual ~CGuanDanCardDealer() = default;

    // Stores the rules object (not owned) here and in the splitter.
    void SetLogic(CGuanDanGameLogic* logic);

    // Deals into out (108 bytes). flushMax and bombMax bound the planted
    // straight flushes and bombs (see WeightedCount), passes is the number of redistribution passes,
    // bestSeat and secondSeat the seats 0 to 3 for the best and second-best
    // hand (-1 or any other value: no request; a second request for the
    // seat of the first is not honoured). A deal that fails its checks is
    // dealt again; out always receives a full deal.
    void DealCards(CardByte* out, int32_t flushMax, int32_t bombMax, int32_t passes, int32_t bestSeat,
                   int32_t secondSeat);

    // A reseeded draw k in 0 to max - 1, k = 1 up with chance (k + 1) / T and
    // 0 with 2 / T, T = max (max + 1) / 2 + 1; 0 for a max of 1 or less.
    // max is taken within 0 to kMostPlanted + 1, so any count a deal can
    // plant stays drawable.
    static int32_t WeightedCount(int32_t max);
    // The 108 bytes hold each card of the two decks exactly once.
    bool IsValidDeal(const CardByte* deal) const;

    // The steps of a deal.
    // All cards back in the remaining table, the seats empty.
    void ResetDeal();
    // n times: pick one and place it at a random seat; the first pick that
    // finds nothing ends the loop. True.
    bool PlantStraightFlushes(int32_t n);
    bool PlantBombs(int32_t n);
    // A straight flush of the remaining cards in a random suit with a random
    // top (the suits and tops after it in turn, ten to ace last).
    bool PickStraightFlush(CardCombo& combo) const;
    bool PickStraightFlushInColour(CardCombo& combo, uint8_t colour) const;
    // Four cards of a random value (the values after it in turn) that has four left.
    bool PickBomb(CardCombo& combo) const;
    // Appends combo to a seat that has room and takes its cards out of the remaining table.
    bool PlaceCombo(uint8_t seat, const CardCombo& combo);
    bool PlaceComboAtRandomSeat(const CardCombo& combo);
    // Deals the remaining cards at random, as singles, until every seat holds 27.
    bool FillSeats();
    // Splits every seat anew, keeping its straight flushes and jokers whole.
    bool ResplitSeats();
    void PrepareSeatSplit(uint8_t seat, ComboList& fixed, ComboList& wild, ComboList& rest);
    // Moves a seat's low singles and pairs to taken.
    void TakeSmallCombos(uint8_t seat, ComboList& taken);
    // Pools the low singles and pairs of all seats, shuffles them back out,
    // each seat getting as many cards as it gave, and splits again.
    bool RedistributeSmallCombos();

    bool IsSmallCombo(const CardCombo& combo) const;
    bool IsFixedCombo(const CardCombo& combo) const;
    int32_t GetSeatCardCount(uint8_t seat) const;
    const ComboList& SeatCombos(uint8_t seat) const;
    const CardCountTable& RemainingCards() const { return remaining_; }

private:
    static constexpr uint8_t kSuitCount = 4;
    static constexpr uint8_t kSuitValues = 13;     // ace ... king
    static constexpr uint8_t kMaxFlattened = 255; // room for any list an 8-bit count can hold
    using Pick = bool (CGuanDanCardDealer::*)(CardCombo&) const;
    using SeatRanking = std::array<uint8_t, kSeatCount>; // seat holding each rank, best first

    bool ShapeDeal(int32_t flushMax, int32_t bombMax, int32_t passes);
    bool Plant(int32_t n, Pick pick);
    bool TakeStraightFlush(CardCombo& combo, uint8_t colour, const uint8_t (&valueIndices)[5]) const;
    SeatRanking RankSeats() const;
    void WriteRows(CardByte* deal) const;
    static void GiveHandToSeat(CardByte* deal, SeatRanking& ranking, uint8_t rank, int32_t seat);
    void DealShuffledDeck(CardByte* out) const;

    CGuanDanGameLogic* logic_ = nullptr;
    CGuanDanAIHelper splitter_;
    std::array<ComboList, kSeatCount> seats_;
    CardCountTable remaining_{};
};
