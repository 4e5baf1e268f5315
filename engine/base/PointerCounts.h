#pragma once

// Pointers, each counted as many times as it was added: adding one and
// taking one away cost the same however many there are. The few a set
// usually holds are looked through in place; past that, a flat table keeps
// each pointer's place, so that a pointer held by thousands (one action
// named many times in a list) goes at one cost. The order of the pointers
// is not kept: the last takes a removed one's place.

#include "base/PointerMap.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace cocos2d {

template <class T>
class PointerCounts {
public:
    void add(T* pointer) {
        if (const size_t at = placeOf(pointer); at != npos) {
            ++counts_[at];
            return;
        }
        pointers_.push_back(pointer);
        counts_.push_back(1);
        if (places_) {
            (*places_)[pointer] = pointers_.size() - 1;
        } else if (pointers_.size() > kLookedThrough) {
            places_ = std::make_unique<PointerMap<size_t>>();
            for (size_t i = 0; i < pointers_.size(); ++i) (*places_)[pointers_[i]] = i;
        }
    }

    // One count of the pointer away; nothing when it has none.
    void remove(T* pointer) {
        const size_t at = placeOf(pointer);
        if (at == npos || --counts_[at] > 0) return;
        if (places_) places_->erase(pointer);
        if (at + 1 != pointers_.size()) {
            pointers_[at] = pointers_.back();
            counts_[at] = counts_.back();
            if (places_) (*places_)[pointers_[at]] = at;
        }
        pointers_.pop_back();
        counts_.pop_back();
    }

    // Each pointer once, however many times it counts.
    const std::vector<T*>& distinct() const { return pointers_; }
    bool empty() const { return pointers_.empty(); }

private:
    static constexpr size_t npos = static_cast<size_t>(-1);
    static constexpr size_t kLookedThrough = 8;

    size_t placeOf(const T* pointer) const {
        if (places_) {
            const size_t* place = places_->find(pointer);
            return place ? *place : npos;
        }
        for (size_t i = 0; i < pointers_.size(); ++i) {
            if (pointers_[i] == pointer) return i;
        }
        return npos;
    }

    std::vector<T*> pointers_;
    std::vector<unsigned> counts_;
    std::unique_ptr<PointerMap<size_t>> places_;
};

} // namespace cocos2d
