#pragma once

#include <cstdint>

#include "CLaiZiDouDiZhuGameLogic.h"
#include "DdzTestSupport.h"

namespace lztest {

using ddztest::Cards;
using ddztest::cards;
using ddztest::count;
using ddztest::show;
using ddztest::sorted;
using Rules = GAME_LOGIC_LAIZIDOUDIZHU::CLaiZiDouDiZhuGameLogic;

// Rules whose wild value is the value nibble of the card (0: none).
inline Rules withWild(CardByte wild) {
    Rules rules;
    rules.SetLaiZiCard(wild);
    return rules;
}

inline uint32_t typeSet(const Rules& rules, const Cards& play) {
    return rules.GetCardType(play.data(), count(play));
}

} // namespace lztest
