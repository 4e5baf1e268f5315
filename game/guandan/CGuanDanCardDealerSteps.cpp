// The steps of a deal: planting, filling, splitting and mixing the low cards.
#include "CGuanDanCardDealer.h"

#include "CGuanDanGameLogic.h"
#include "GuanDanRandom.h"

#include <algorithm>

namespace {

constexpr uint8_t kRunTopFirst = 4; // value index of the 5: the ace-to-five run
constexpr uint8_t kRunTopLast = 12; // value index of the king: the nine-to-king run
constexpr uint8_t kRunTops = kRunTopLast - kRunTopFirst + 1;
// The ace has index 0, not 13, so this run cannot be written as a top and the four indices below
// it.
constexpr uint8_t kTenToAce[5] = {9, 10, 11, 12, 0};

void Append(ComboList& to, const ComboList& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

} // namespace

bool CGuanDanCardDealer::PlantStraightFlushes(int32_t n)
{
    return Plant(n, &CGuanDanCardDealer::PickStraightFlush);
}

bool CGuanDanCardDealer::PlantBombs(int32_t n)
{
    return Plant(n, &CGuanDanCardDealer::PickBomb);
}

bool CGuanDanCardDealer::Plant(int32_t n, Pick pick)
{
    // A pick tries every choice the table offers, so once one fails the later rounds would fail
    // too. A round whose combination finds no seat still counts towards n.
    for (int32_t i = 0; i < n; ++i) {
        CardCombo combo;
        if (!(this->*pick)(combo)) {
            break;
        }
        // A combination no seat has room for is dropped; its cards stay in the remaining table.
        PlaceComboAtRandomSeat(combo);
    }
    return true;
}

bool CGuanDanCardDealer::PickStraightFlush(CardCombo& combo) const
{
    const uint32_t start = ReseededDraw(kSuitCount);
    for (uint32_t i = 0; i < kSuitCount; ++i) {
        if (PickStraightFlushInColour(combo, static_cast<uint8_t>((start + i) % kSuitCount))) {
            return true;
        }
    }
    return false;
}

bool CGuanDanCardDealer::PickStraightFlushInColour(CardCombo& combo, uint8_t colour) const
{
    if (colour >= kSuitCount) {
        return false;
    }
    const uint32_t start = ReseededDraw(kRunTops);
    for (uint32_t i = 0; i < kRunTops; ++i) {
        // The top index stays within 4 to 12, so top - 4 never drops below 0. A start of 3 gives
        // top 7, the run 8-7-6-5-4; a start of 7 wraps after two tries and goes on with the five.
        const auto top = static_cast<uint8_t>(kRunTopFirst + (start + i) % kRunTops);
        const uint8_t run[5] = {top, static_cast<uint8_t>(top - 1), static_cast<uint8_t>(top - 2),
                                static_cast<uint8_t>(top - 3), static_cast<uint8_t>(top - 4)};
        if (TakeStraightFlush(combo, colour, run)) {
            return true;
        }
    }
    // Reached only when none of the nine other runs is left in this suit, so ten to ace comes up
    // less often than the rest.
    return TakeStraightFlush(combo, colour, kTenToAce);
}

bool CGuanDanCardDealer::TakeStraightFlush(CardCombo& combo, uint8_t colour,
                                           const uint8_t (&valueIndices)[5]) const
{
    // One copy of each card is enough, since the five values differ. The table is only read here;
    // the cards leave it when PlaceCombo seats the combination.
    const bool held = std::all_of(std::begin(valueIndices), std::end(valueIndices), [this, colour](uint8_t value) {
        return remaining_.values[value].colour[colour] > 0;
    });
    if (!held) {
        return false;
    }
    combo = CardCombo{kTypeStraightFlush, 0, {}};
    for (const uint8_t value : valueIndices) {
        combo.Append(CGuanDanGameLogic::MakeCard(value, colour));
    }
    // Sorting by logic value can change the run order: a card of the main value moves to the
    // front.
    logic_->SortCardList(combo.cards, combo.count, 0);
    return true;
}

bool CGuanDanCardDealer::PickBomb(CardCombo& combo) const
{
    constexpr uint8_t kBombCards = 4;
    const uint32_t start = ReseededDraw(kSuitValues);
    for (uint32_t i = 0; i < kSuitValues; ++i) {
        const auto value = static_cast<uint8_t>((start + i) % kSuitValues);
        const CardCountTable::ValueCounts& counts = remaining_.values[value];
        if (counts.count < kBombCards) {
            continue;
        }
        combo = CardCombo{kTypeBomb, 0, {}};
        // Takes both copies of a suit before the next suit. Counts of 2, 1, 0, 2 give two cards of
        // suit 0, one of suit 1 and one of suit 3, and the fourth card ends both loops.
        for (uint8_t colour = 0; colour < kSuitCount && combo.count < kBombCards; ++colour) {
            for (uint8_t copy = 0; copy < counts.colour[colour] && combo.count < kBombCards; ++copy) {
                combo.Append(CGuanDanGameLogic::MakeCard(value, colour));
            }
        }
        logic_->SortCardList(combo.cards, combo.count, 0);
        return true;
    }
    return false;
}

bool CGuanDanCardDealer::FillSeats()
{
    // The remaining cards in suit and value order, the second copies after the first.
    CardCountTable left = remaining_;
    CardByte cards[kDealSize];
    uint8_t count = 0;
    // Two passes empty the table because no card has more than two copies. The copy in left is
    // used up, while remaining_ shrinks only through PlaceCombo.
    for (int pass = 0; pass < 2; ++pass) {
        for (uint8_t colour = 0; colour < kColourCount; ++colour) {
            for (uint8_t value = 0; value < kValueCount; ++value) {
                uint8_t& copies = left.values[value].colour[colour];
                if (copies > 0 && count < kDealSize) {
                    --copies;
                    cards[count++] = CGuanDanGameLogic::MakeCard(value, colour);
                }
            }
        }
    }
    CGuanDanAIHelper::Shuffle(cards, count);
    // left is reused to count the shuffled list again, so a bad list is refused before any card is
    // seated.
    logic_->BuildCountTable(cards, count, left);
    if (!CGuanDanAIHelper::IsValidCountTable(left)) {
        return false;
    }
    uint8_t next = 0;
    for (uint8_t seat = 0; seat < kSeatCount; ++seat) {
        // Planted cards count towards the 27: a seat holding a straight flush and a four-card bomb
        // takes 18 singles here. The check on next ends the loop when the cards run out.
        while (GetSeatCardCount(seat) < kMaxHandCards && next < count) {
            PlaceCombo(seat, MakeCombo(kTypeSingle, &cards[next++], 1));
        }
    }
    return true;
}

bool CGuanDanCardDealer::ResplitSeats()
{
    for (uint8_t seat = 0; seat < kSeatCount; ++seat) {
        ComboList fixed;
        ComboList wild;
        ComboList rest;
        // The seat must be emptied into the three lists first, because BestSplit receives that
        // same seat list as its first argument.
        PrepareSeatSplit(seat, fixed, wild, rest);
        if (!splitter_.BestSplit(seats_[seat], fixed, wild, rest)) {
            return false;
        }
    }
    return true;
}

void CGuanDanCardDealer::PrepareSeatSplit(uint8_t seat, ComboList& fixed, ComboList& wild, ComboList& rest)
{
    if (seat >= kSeatCount) {
        return;
    }
    for (const CardCombo& combo : seats_[seat]) {
        ComboList wildCards;
        ComboList others;
        // The fixed test comes first, so a straight flush is never taken apart for the wild cards
        // it may hold.
        if (IsFixedCombo(combo)) {
            fixed.push_back(combo);
        } else if (splitter_.SplitWildSingles(combo, wildCards, others)) {
            Append(wild, wildCards);
            Append(rest, others);
        } else {
            rest.push_back(combo);
        }
    }
    // Cleared only after the loop, which still reads the combinations it copies out.
    seats_[seat].clear();
}

void CGuanDanCardDealer::TakeSmallCombos(uint8_t seat, ComboList& taken)
{
    if (seat >= kSeatCount) {
        return;
    }
    ComboList& combos = seats_[seat];
    // Both parts keep their order, and the tail still holds the small combinations, which
    // std::remove_if would not promise. They must be copied to taken before the erase.
    const auto kept = std::stable_partition(combos.begin(), combos.end(),
                                            [this](const CardCombo& combo) { return !IsSmallCombo(combo); });
    taken.insert(taken.end(), kept, combos.end());
    combos.erase(kept, combos.end());
}

bool CGuanDanCardDealer::RedistributeSmallCombos()
{
    ComboList pool;
    std::array<int32_t, kSeatCount> given{};
    for (uint8_t seat = 0; seat < kSeatCount; ++seat) {
        ComboList taken;
        TakeSmallCombos(seat, taken);
        // Counted in cards, not combinations, because pairs come back as singles: a seat giving
        // three singles and a pair gets five cards, and its hand size stays the same.
        given[seat] = CGuanDanAIHelper::ComboCardCount(taken);
        Append(pool, taken);
    }
    if (pool.empty()) {
        return true;
    }
    CardByte cards[kMaxFlattened];
    uint8_t count = 0;
    splitter_.FlattenCombos(pool, cards, count);
    CGuanDanAIHelper::Shuffle(cards, count);
    uint8_t next = 0;
    for (uint8_t seat = 0; seat < kSeatCount; ++seat) {
        for (int32_t i = 0; i < given[seat] && next < count; ++i) {
            // Pushed straight into the seat, not through PlaceCombo, because these cards already
            // left remaining_ when they were first placed.
            seats_[seat].push_back(MakeCombo(kTypeSingle, &cards[next++], 1));
        }
    }
    // Without a new split the returned cards would stay singles; this also gives the next pass
    // fresh low singles and pairs to collect.
    ResplitSeats();
    return true;
}
