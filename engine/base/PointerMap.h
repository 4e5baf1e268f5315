#pragma once

// A hash table from pointers to small values (copyable, with a default),
// held in one array (open addressing with linear probing): adding, finding
// and erasing an entry cost the same however many it holds, and dropping
// the table frees one block rather than a node per entry, so that a table
// of many entries that goes at once costs little more than it holds.
// Pointers to values stay valid until the next change of the table.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cocos2d {

template <class Value>
class PointerMap {
public:
    const Value* find(const void* key) const {
        if (!key || slots_.empty()) return nullptr;
        for (size_t i = home(key);; i = next(i)) {
            if (slots_[i].key == key) return &slots_[i].value;
            if (!slots_[i].key) return nullptr;
        }
    }

    Value* find(const void* key) {
        return const_cast<Value*>(static_cast<const PointerMap*>(this)->find(key));
    }

    bool contains(const void* key) const { return find(key) != nullptr; }

    // The key's value, a default one added first when it has none. The key
    // is not null.
    Value& operator[](const void* key) {
        if (Value* found = find(key)) return *found;
        if ((count_ + 1) * 2 > slots_.size()) grow();
        return place(key, Value{});
    }

    bool erase(const void* key) {
        if (!key || slots_.empty()) return false;
        size_t hole = home(key);
        while (slots_[hole].key != key) {
            if (!slots_[hole].key) return false;
            hole = next(hole);
        }
        // Entries after the hole that may stand there move back into it.
        for (size_t i = next(hole); slots_[i].key; i = next(i)) {
            if (distance(home(slots_[i].key), i) >= distance(hole, i)) {
                slots_[hole] = slots_[i];
                hole = i;
            }
        }
        slots_[hole] = Slot{};
        --count_;
        return true;
    }

private:
    struct Slot {
        const void* key = nullptr;
        Value value{};
    };

    size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
    size_t distance(size_t from, size_t to) const { return (to - from) & (slots_.size() - 1); }
    // Fibonacci hashing: the product's top bits, so that pointers spaced
    // evenly (objects of one size) spread over the whole table.
    size_t home(const void* key) const {
        return static_cast<size_t>((reinterpret_cast<std::uintptr_t>(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    Value& place(const void* key, const Value& value) {
        size_t i = home(key);
        while (slots_[i].key) i = next(i);
        slots_[i] = Slot{key, value};
        ++count_;
        return slots_[i].value;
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
            if (slot.key) place(slot.key, slot.value);
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
    unsigned shift_ = 64;
};

} // namespace cocos2d
