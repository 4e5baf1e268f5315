/*
 * Caches integers under a tag and the exact bytes of a card list, so the same cards in another
 * order are a different key. Lookup and insertion probe slot by slot from the same hash, which
 * leads find to the place store chose. A slot counts as filled only while its generation is the
 * current one, so clearing just raises the generation and leaves the slots untouched.
 */
#include "CardListMemo.h"

#include <cstring>

namespace GAME_LOGIC_DOUDIZHU {

CardListMemo::CardListMemo() = default;

uint32_t CardListMemo::hashOf(uint8_t tag, const CardByte* cards, uint8_t count) {
    uint32_t hash = 2166136261u ^ tag;
    for (int i = 0; i < count; ++i) {
        hash = (hash ^ cards[i]) * 16777619u;
    }
    return (hash ^ count) * 16777619u;
}

bool CardListMemo::matches(const Slot& slot, uint8_t tag, const CardByte* cards, uint8_t count) {
    return slot.tag == tag && slot.count == count && std::memcmp(slot.cards, cards, count) == 0;
}

int CardListMemo::find(uint8_t tag, const CardByte* cards, uint8_t count) const {
    if (count > kMaxHandCards || slots_.empty()) {
        return kUnknown;
    }
    for (uint32_t index = hashOf(tag, cards, count);; ++index) {
        const Slot& slot = slots_[index & (kSlotCount - 1)];
        // Entries are not removed singly, so a slot of an older generation proves the key is
        // absent.
        if (slot.generation != generation_) {
            return kUnknown;
        }
        if (matches(slot, tag, cards, count)) {
            return slot.value;
        }
    }
}

void CardListMemo::store(uint8_t tag, const CardByte* cards, uint8_t count, int value) {
    if (count > kMaxHandCards) {
        return;
    }
    if (slots_.empty()) {
        slots_.assign(kSlotCount, Slot{}); // rules objects that never search pay nothing
    }
    // At most 4096 of the 8192 slots are ever filled, so both probe loops meet a free slot and
    // end.
    if (filled_ >= kFillLimit) {
        clear();
    }
    for (uint32_t index = hashOf(tag, cards, count);; ++index) {
        Slot& slot = slots_[index & (kSlotCount - 1)];
        if (slot.generation != generation_) {
            slot.generation = generation_;
            slot.tag = tag;
            slot.count = count;
            std::memcpy(slot.cards, cards, count);
            slot.value = value;
            ++filled_;
            return;
        }
        if (matches(slot, tag, cards, count)) {
            slot.value = value;
            return;
        }
    }
}

void CardListMemo::clear() {
    ++generation_;
    filled_ = 0;
}

} // namespace GAME_LOGIC_DOUDIZHU
