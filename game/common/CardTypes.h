#pragma once

#include <cstdint>

// One card as the rules engines and scripts exchange it: the high nibble is
// the colour (0x00, 0x10, 0x20, 0x30 for the four suits, 0x40 for the
// jokers), the low nibble the value 1 to 13 (1 the ace, 11 to 13 jack, queen
// and king). The small joker is 0x4E, the big joker 0x4F.
using CardByte = uint8_t;

constexpr CardByte kSmallJoker = 0x4E;
constexpr CardByte kBigJoker = 0x4F;

constexpr uint8_t cardColor(CardByte card) { return card & 0xF0; }
constexpr uint8_t cardValue(CardByte card) { return card & 0x0F; }
