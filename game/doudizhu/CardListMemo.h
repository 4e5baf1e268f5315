#pragma once

#include <cstdint>
#include <vector>

#include "DouDiZhuRecords.h"

namespace GAME_LOGIC_DOUDIZHU {

// Remembers a small number per (tag, card list): the robot's searches ask
// the same questions about the same plays and hands thousands of times.
// The answers depend on the stored hands and the banker, so the owner
// clears the memo whenever one of them changes. A fixed open-addressing
// table, allocated on the first store and emptied at once when it fills.
class CardListMemo {
public:
    static constexpr int kUnknown = -1;

    CardListMemo();

    // The value stored for the list, or kUnknown.
    int find(uint8_t tag, const CardByte* cards, uint8_t count) const;
    void store(uint8_t tag, const CardByte* cards, uint8_t count, int value);
    void clear();

private:
    static constexpr int kSlotCount = 8192; // a power of two
    static constexpr int kFillLimit = kSlotCount / 2;

    struct Slot {
        uint32_t generation;
        int32_t value;
        uint8_t tag;
        uint8_t count;
        CardByte cards[kMaxHandCards];
    };

    static uint32_t hashOf(uint8_t tag, const CardByte* cards, uint8_t count);
    static bool matches(const Slot& slot, uint8_t tag, const CardByte* cards, uint8_t count);

    std::vector<Slot> slots_;
    uint32_t generation_ = 1;
    int filled_ = 0;
};

} // namespace GAME_LOGIC_DOUDIZHU
