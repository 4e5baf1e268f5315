#pragma once

#include "GuanDanRecords.h"

#include <array>
#include <cstdint>
#include <vector>

// One combination of a split hand: cards that go out together as one play.
struct CardCombo {
    int8_t type;     // GuanDanCardType
    uint8_t count;   // cards in use, at most 28
    CardByte cards[kMaxPlayCards]; // bytes beyond count are 0

    // count, bounded by the record (a damaged count never reads past it).
    uint8_t Size() const { return count <= kMaxPlayCards ? count : kMaxPlayCards; }
    // Appends a card while there is room; false when the record is full.
    bool Append(CardByte card)
    {
        if (count >= kMaxPlayCards) {
            return false;
        }
        cards[count++] = card;
        return true;
    }
};
static_assert(sizeof(CardCombo) == 30, "a combination is 30 bytes");

// A combination of type holding the first count cards (at most 28 are kept).
inline CardCombo MakeCombo(int8_t type, const CardByte* cards, uint8_t count)
{
    CardCombo combo{type, 0, {}};
    const uint8_t kept = count <= kMaxPlayCards ? count : kMaxPlayCards;
    for (uint8_t i = 0; i < kept; ++i) {
        combo.Append(cards[i]);
    }
    return combo;
}

using ComboList = std::vector<CardCombo>;

// counts[t]: how many combinations of type t a list holds.
using TypeCounts = std::array<int32_t, kCardTypeCount>;
