#pragma once

// Items filed under hashes of their names, held in one array (open
// addressing with linear probing): adding, finding and removing an item
// cost the same however many there are, and a lookup reads slots side by
// side rather than a node per item. Several items may share a hash (equal
// names, or names whose hashes collide): a lookup asks the caller which of
// the items filed there it wants.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {

template <class Item>
class FlatHashIndex {
public:
    bool empty() const { return count_ == 0; }

    void add(size_t hash, Item* item) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        place(Slot{item, hash});
    }

    // The first item filed under the hash that `wanted` accepts, or null.
    template <class Wanted>
    Item* find(size_t hash, Wanted wanted) const {
        if (slots_.empty()) return nullptr;
        for (size_t i = home(hash); slots_[i].item; i = next(i)) {
            if (slots_[i].hash == hash && wanted(*slots_[i].item)) return slots_[i].item;
        }
        return nullptr;
    }

    void remove(size_t hash, const Item* item) {
        if (slots_.empty()) return;
        size_t hole = home(hash);
        while (slots_[hole].item != item) {
            if (!slots_[hole].item) return;
            hole = next(hole);
        }
        // Items after the hole that may stand there move back into it.
        for (size_t i = next(hole); slots_[i].item; i = next(i)) {
            if (distance(home(slots_[i].hash), i) >= distance(hole, i)) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = Slot{};
        --count_;
    }

private:
    struct Slot {
        Item* item = nullptr;
        size_t hash = 0;
    };

    size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    size_t distance(size_t from, size_t to) const { return (to - from) & (slots_.size() - 1); }
    // Fibonacci hashing: the product's top bits, so that hashes that differ
    // in their low bits alone still spread over the whole table.
    size_t home(size_t hash) const {
        return static_cast<size_t>((static_cast<uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void place(const Slot& slot) {
        size_t i = home(slot.hash);
        while (slots_[i].item) i = next(i);
        slots_[i] = slot;
        ++count_;
    }

    void grow() {
        std::vector<Slot> old;
        old.swap(slots_);
        const size_t capacity = old.empty() ? 8 : old.size() * 2;
        slots_.resize(capacity);
        shift_ = 64;
        for (size_t size = capacity; size > 1; size >>= 1) --shift_;
        count_ = 0;
        for (const Slot& slot : old) {
            if (slot.item) place(slot);
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    unsigned shift_ = 64;
};

} // namespace cocos2d
