/*
 * Runs a deal from the request to the finished 108 bytes. Each attempt starts from a full count
 * table, moves cards from remaining_ into the combination lists in seats_, ranks those lists,
 * writes them as four rows of 27 and swaps rows to meet the seat requests. An attempt that fails a
 * check is dropped, and after eight of them a plainly shuffled deck is dealt instead. The steps
 * share remaining_ and seats_, so they work only in the order ShapeDeal calls them.
 */
#include "CGuanDanCardDealer.h"

#include "CGuanDanGameLogic.h"
#include "GuanDanRandom.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kRowSize = kMaxHandCards;
constexpr int kDealAttempts = 8;

// Two decks: 0x01-0x0D, 0x11-0x1D, 0x21-0x2D, 0x31-0x3D, 0x4E, 0x4F, twice.
std::array<CardByte, CGuanDanCardDealer::kDealSize> TwoDecks()
{
    std::array<CardByte, CGuanDanCardDealer::kDealSize> deck{};
    size_t next = 0;
    for (int copy = 0; copy < 2; ++copy) {
        for (uint8_t suit = 0; suit < kJokerColourIndex; ++suit) {
            // value is a zero-based index and stops at 12: 4 suits of 13 plus 2 jokers make 54
            // cards a copy, 108 for both.
            for (uint8_t value = 0; value < cardValue(kSmallJoker) - 1; ++value) {
                deck[next++] = CGuanDanGameLogic::MakeCard(value, suit);
            }
        }
        deck[next++] = kSmallJoker;
        deck[next++] = kBigJoker;
    }
    return deck;
}

bool IsSeat(int32_t seat)
{
    return seat >= 0 && seat < CGuanDanCardDealer::kSeatCount;
}

bool IsJoker(CardByte card)
{
    return card == kSmallJoker || card == kBigJoker;
}

} // namespace

void CGuanDanCardDealer::SetLogic(CGuanDanGameLogic* logic)
{
    logic_ = logic;
    splitter_.SetLogic(logic);
}

void CGuanDanCardDealer::DealCards(CardByte* out, int32_t flushMax, int32_t bombMax, int32_t passes,
                                   int32_t bestSeat, int32_t secondSeat)
{
    // Built in a local buffer, so out stays untouched until a deal has passed IsValidDeal.
    CardByte deal[kDealSize];
    for (int attempt = 0; attempt < kDealAttempts; ++attempt) {
        if (!ShapeDeal(flushMax, bombMax, passes)) {
            continue;
        }
        SeatRanking ranking = RankSeats();
        WriteRows(deal);
        if (IsSeat(bestSeat)) {
            GiveHandToSeat(deal, ranking, 0, bestSeat);
        }
        // With two different seats the second swap cannot move the best hand away again: neither
        // of its rows is the one that hand now occupies.
        if (IsSeat(secondSeat) && secondSeat != bestSeat) {
            GiveHandToSeat(deal, ranking, 1, secondSeat);
        }
        if (IsValidDeal(deal)) {
            std::memcpy(out, deal, kDealSize);
            return;
        }
    }
    // Every shaped deal went wrong: the players still get a fair deal, never an empty one.
    DealShuffledDeck(out);
}

bool CGuanDanCardDealer::ShapeDeal(int32_t flushMax, int32_t bombMax, int32_t passes)
{
    ResetDeal();
    // Straight flushes are planted while every suit is still whole; bombs taken first would break
    // up runs.
    PlantStraightFlushes(WeightedCount(flushMax));
    if (!CGuanDanAIHelper::IsValidCountTable(remaining_)) {
        return false;
    }
    PlantBombs(WeightedCount(bombMax));
    if (!CGuanDanAIHelper::IsValidCountTable(remaining_)) {
        return false;
    }
    // A seat left short here is caught later: WriteRows pads its row with zeros, and IsValidDeal
    // rejects the deal.
    FillSeats();
    ResplitSeats();
    if (!CGuanDanAIHelper::IsValidCountTable(remaining_)) {
        return false;
    }
    // One deal in four mixes the low cards again.
    if (ReseededDraw(100) < 25) {
        for (int32_t pass = 0; pass < passes; ++pass) {
            if (!RedistributeSmallCombos()) {
                return false;
            }
        }
    }
    return true;
}

int32_t CGuanDanCardDealer::WeightedCount(int32_t max)
{
    // For max 3 the total is 7: draw 0 gives 0, draws 1 and 2 give 1, draws 3 to 5 give 2, and
    // draw 6 passes the loop and gives 0. A bound of 0 leaves one possible draw and skips the
    // loop.
    const int64_t bound = std::clamp<int64_t>(max, 0, kMostPlanted + 1);
    const int64_t total = bound * (bound + 1) / 2 + 1;
    const int64_t draw = ReseededDraw(static_cast<uint32_t>(total));
    for (int64_t k = 0; k < bound; ++k) {
        if (draw < (k + 1) * (k + 2) / 2) {
            return static_cast<int32_t>(k);
        }
    }
    return 0;
}

bool CGuanDanCardDealer::IsValidDeal(const CardByte* deal) const
{
    CardCountTable table;
    logic_->BuildCountTable(deal, kDealSize, table);
    // BuildCountTable skips bytes that are no card, so padding shows up as a total below 108. The
    // total alone would miss a card held three times in place of another; the cell check below
    // finds that.
    if (table.total != kDealSize) {
        return false;
    }
    for (uint8_t value = 0; value < kValueCount; ++value) {
        const bool joker = value >= kSuitValues;
        for (uint8_t colour = 0; colour < kColourCount; ++colour) {
            const bool held = joker == (colour == kJokerColourIndex);
            if (table.values[value].colour[colour] != (held ? 2 : 0)) {
                return false;
            }
        }
    }
    return true;
}

void CGuanDanCardDealer::ResetDeal()
{
    // Each attempt reuses the same members, so whatever a failed one left behind must go first.
    const auto deck = TwoDecks();
    logic_->BuildCountTable(deck.data(), kDealSize, remaining_);
    for (ComboList& seat : seats_) {
        seat.clear();
    }
}

CGuanDanCardDealer::SeatRanking CGuanDanCardDealer::RankSeats() const
{
    std::array<int32_t, kSeatCount> scores{};
    for (uint8_t seat = 0; seat < kSeatCount; ++seat) {
        scores[seat] = splitter_.HandScore(seats_[seat]);
    }
    // Bubble sort, highest score first; equal scores keep the lower seat first.
    SeatRanking ranking{0, 1, 2, 3};
    // Scores 5, 9, 9, 2 for seats 0 to 3 give the ranking 1, 2, 0, 3.
    for (int pass = 0; pass < kSeatCount - 1; ++pass) {
        for (int i = 0; i + 1 < kSeatCount; ++i) {
            if (scores[ranking[i]] < scores[ranking[i + 1]]) {
                std::swap(ranking[i], ranking[i + 1]);
            }
        }
    }
    return ranking;
}

void CGuanDanCardDealer::WriteRows(CardByte* deal) const
{
    for (uint8_t seat = 0; seat < kSeatCount; ++seat) {
        CardByte cards[kMaxFlattened];
        uint8_t count = 0;
        splitter_.FlattenCombos(seats_[seat], cards, count);
        CardByte* row = deal + seat * kRowSize;
        // A list longer than a row is cut, which loses cards and so also fails IsValidDeal.
        const uint8_t kept = std::min(count, kRowSize);
        std::memcpy(row, cards, kept);
        std::memset(row + kept, 0, kRowSize - kept);
    }
}

void CGuanDanCardDealer::GiveHandToSeat(CardByte* deal, SeatRanking& ranking, uint8_t rank, int32_t seat)
{
    const uint8_t from = ranking[rank];
    if (seat == from) {
        return;
    }
    // With ranking 2, 0, 1, 3 and the best hand wanted at seat 0, rows 2 and 0 change places and
    // the ranking becomes 0, 2, 1, 3. Only the rows move; seats_ keeps the order in which the
    // hands were built.
    std::swap_ranges(deal + from * kRowSize, deal + (from + 1) * kRowSize, deal + seat * kRowSize);
    // The hand that sat at seat now sits where the ranked hand was.
    for (uint8_t& holder : ranking) {
        if (holder == seat) {
            holder = from;
        }
    }
    ranking[rank] = static_cast<uint8_t>(seat);
}

void CGuanDanCardDealer::DealShuffledDeck(CardByte* out) const
{
    auto deck = TwoDecks();
    // Cutting one shuffled deck into four slices keeps all 108 cards, so this path needs no check,
    // but it ignores the seat requests.
    CGuanDanAIHelper::Shuffle(deck.data(), kDealSize);
    for (uint8_t seat = 0; seat < kSeatCount; ++seat) {
        logic_->SortCardList(deck.data() + seat * kRowSize, kRowSize, 0);
    }
    std::memcpy(out, deck.data(), kDealSize);
}

int32_t CGuanDanCardDealer::GetSeatCardCount(uint8_t seat) const
{
    return seat < kSeatCount ? CGuanDanAIHelper::ComboCardCount(seats_[seat]) : 0;
}

const ComboList& CGuanDanCardDealer::SeatCombos(uint8_t seat) const
{
    static const ComboList kNoSeat;
    return seat < kSeatCount ? seats_[seat] : kNoSeat;
}

bool CGuanDanCardDealer::PlaceCombo(uint8_t seat, const CardCombo& combo)
{
    // Room is tested before anything changes, so a refused combination leaves both the seat and
    // the table as they were.
    if (seat >= kSeatCount || GetSeatCardCount(seat) + combo.Size() > kRowSize) {
        return false;
    }
    seats_[seat].push_back(combo);
    splitter_.RemoveComboFromTable(remaining_, combo);
    // total is stored in 8 bits; without the floor at 0 a negative result would wrap to a large
    // count.
    remaining_.total = static_cast<uint8_t>(std::max(0, remaining_.total - combo.Size()));
    return true;
}

bool CGuanDanCardDealer::PlaceComboAtRandomSeat(const CardCombo& combo)
{
    const uint32_t start = ReseededDraw(kSeatCount);
    for (uint32_t i = 0; i < kSeatCount; ++i) {
        if (PlaceCombo(static_cast<uint8_t>((start + i) % kSeatCount), combo)) {
            return true;
        }
    }
    return false;
}

bool CGuanDanCardDealer::IsSmallCombo(const CardCombo& combo) const
{
    // Small means singles of 2 to 9 and pairs of 2 to 4. The main value ranks 15 here, so its
    // cards stay put even when their face is low.
    const uint8_t logicValue = logic_->GetCardLogicValue(combo.cards[0]);
    return (combo.type == kTypeSingle && logicValue < 10) || (combo.type == kTypePair && logicValue < 5);
}

bool CGuanDanCardDealer::IsFixedCombo(const CardCombo& combo) const
{
    const bool jokers = (combo.type == kTypeSingle || combo.type == kTypePair) && IsJoker(combo.cards[0]);
    // Planted bombs are not fixed: PrepareSeatSplit hands them on to be split with the other
    // cards.
    return combo.type == kTypeStraightFlush || combo.type == kTypeFourJokers || jokers;
}
