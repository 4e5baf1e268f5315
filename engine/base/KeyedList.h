#pragma once

// Items kept under pointer keys, in a list with each key's place in it:
// adding, finding and removing an item cost the same however many there
// are (the last item takes a removed one's place), and all of them are
// listed or let go of at once at a cost in their number alone.

#include "base/PointerMap.h"

#include <utility>
#include <vector>

namespace cocos2d {

template <class Item>
class KeyedList {
public:
    struct Entry {
        const void* key;
        Item item;
    };

    // The key's item, replaced by the one given.
    void put(const void* key, Item item) {
        if (size_t* place = places_.find(key)) {
            list_[*place].item = std::move(item);
            return;
        }
        places_[key] = list_.size();
        list_.push_back(Entry{key, std::move(item)});
    }

    bool contains(const void* key) const { return places_.contains(key); }

    // The key's item, or null.
    const Item* find(const void* key) const {
        const size_t* place = places_.find(key);
        return place ? &list_[*place].item : nullptr;
    }

    void remove(const void* key) {
        const size_t* place = places_.find(key);
        if (!place) return;
        const size_t at = *place;
        places_.erase(key);
        if (at + 1 != list_.size()) {
            list_[at] = std::move(list_.back());
            places_[list_[at].key] = at;
        }
        list_.pop_back();
    }

    const std::vector<Entry>& entries() const { return list_; }
    bool empty() const { return list_.empty(); }
    size_t size() const { return list_.size(); }

    void clear() {
        list_.clear();
        places_ = PointerMap<size_t>();
    }

private:
    std::vector<Entry> list_;
    PointerMap<size_t> places_;
};

} // namespace cocos2d
