#pragma once

#include "StableObjectHash.h"

#include <jsapi.h>
#include <cstdint>
#include <unordered_map>
#include <vector>

// Native items filed under the stable hash of the script object each belongs
// to: adding, removing and finding an object's items cost the same however
// many there are. Objects may share a hash, so lookups ask the caller which
// of the items filed there belong to the object.
template <class Item>
class StableHashIndex {
public:
    void add(uint32_t hash, Item* item) { items_.emplace(hash, item); }

    void remove(uint32_t hash, const Item* item) {
        auto range = items_.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (it->second == item) {
                items_.erase(it);
                return;
            }
        }
    }

    // The first item filed under the object's hash that `belongs` accepts,
    // or null.
    template <class Belongs>
    Item* find(JSObject* object, Belongs belongs) const {
        uint32_t hash = 0;
        if (!jsb::findStableHash(object, &hash)) return nullptr;
        return findUnder(hash, belongs);
    }

    // The first item filed under the hash that `belongs` accepts, or null.
    template <class Belongs>
    Item* findUnder(uint32_t hash, Belongs belongs) const {
        auto range = items_.equal_range(hash);
        for (auto it = range.first; it != range.second; ++it) {
            if (belongs(*it->second)) return it->second;
        }
        return nullptr;
    }

    // Takes out every item filed under the object's hash that `belongs`
    // accepts.
    template <class Belongs>
    std::vector<Item*> takeAll(JSObject* object, Belongs belongs) {
        std::vector<Item*> taken;
        uint32_t hash = 0;
        if (!jsb::findStableHash(object, &hash)) return taken;
        auto range = items_.equal_range(hash);
        for (auto it = range.first; it != range.second;) {
            if (!belongs(*it->second)) {
                ++it;
                continue;
            }
            taken.push_back(it->second);
            it = items_.erase(it);
        }
        return taken;
    }

    // Takes out every item.
    std::vector<Item*> takeEverything() {
        std::vector<Item*> taken;
        for (const auto& entry : items_) taken.push_back(entry.second);
        items_.clear();
        return taken;
    }

private:
    std::unordered_multimap<uint32_t, Item*> items_;
};
