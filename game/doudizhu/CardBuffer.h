#pragma once

#include <cstring>

#include "DouDiZhuRecords.h"

namespace GAME_LOGIC_DOUDIZHU {

// A working copy of at most one hand. The rules never trust a caller's count
// beyond what a hand can hold, so every copy goes through here.
struct CardBuffer {
    CardByte cards[kMaxHandCards] = {};
    uint8_t count = 0;

    // Copies the list; a list longer than a hand is refused and leaves the
    // buffer empty.
    bool assign(const CardByte* source, uint8_t sourceCount) {
        count = 0;
        if (sourceCount > kMaxHandCards) {
            return false;
        }
        if (sourceCount > 0) {
            std::memcpy(cards, source, sourceCount);
        }
        count = sourceCount;
        return true;
    }

    // Appends as much of the list as still fits.
    void append(const CardByte* source, uint8_t sourceCount) {
        const uint8_t room = static_cast<uint8_t>(kMaxHandCards - count);
        const uint8_t taken = sourceCount < room ? sourceCount : room;
        if (taken > 0) {
            std::memcpy(cards + count, source, taken);
        }
        count = static_cast<uint8_t>(count + taken);
    }

    void push(CardByte card) { append(&card, 1); }

    bool empty() const { return count == 0; }
    CardByte front() const { return cards[0]; }
    CardByte back() const { return cards[count - 1]; }
};

} // namespace GAME_LOGIC_DOUDIZHU
