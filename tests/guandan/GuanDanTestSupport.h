#pragma once

#include "CardCombo.h"

#include <ostream>
#include <utility>
#include <vector>

// Helpers shared by the GuanDan rules tests.

using Cards = std::vector<CardByte>;

inline uint8_t Count(const Cards& cards) { return static_cast<uint8_t>(cards.size()); }

inline CardCombo Combo(int8_t type, const Cards& cards)
{
    return MakeCombo(type, cards.data(), Count(cards));
}

// Every card a single, the way callers hand cards to the splitter.
inline ComboList Singles(const Cards& cards)
{
    ComboList list;
    for (CardByte card : cards) {
        list.push_back(Combo(kTypeSingle, {card}));
    }
    return list;
}

// A combination list as (type, cards) pairs, for comparing whole splits.
using Described = std::vector<std::pair<int, Cards>>;

inline Described Describe(const ComboList& list)
{
    Described described;
    for (const CardCombo& combo : list) {
        described.emplace_back(combo.type, Cards(combo.cards, combo.cards + combo.count));
    }
    return described;
}
