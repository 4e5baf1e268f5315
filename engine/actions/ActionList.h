#pragma once

#include "base/PointerMap.h"

#include <cstddef>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Action;

// The actions of one target in the order they arrived. A removed action
// leaves its place empty until closeUp closes the empty places up (which
// its owner does only between its walks over the places). A few actions
// are looked through; past that, each action's place and each tag's
// actions, in order of arrival, are indexed, so that finding an action, or
// the first action of a tag, costs the same however many there are. An
// action's tag that changes while it is listed is told with retagged.
class ActionList {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    ActionList() = default;
    ActionList(const ActionList&) = delete;
    ActionList& operator=(const ActionList&) = delete;

    // Places, the empty ones included, and the action in one (null when empty).
    size_t places() const { return slots_.size(); }
    Action* at(size_t place) const { return slots_[place]; }
    size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t vacant() const { return slots_.size() - count_; }

    void append(Action* action);
    size_t placeOf(const Action* action) const;
    // The place of the first action of the tag, or npos.
    size_t firstPlaceWithTag(int tag) const;
    // The actions of the tag, or all of them, the last arrived first.
    std::vector<Action*> withTagLastFirst(int tag) const;
    std::vector<Action*> allLastFirst() const;
    // Empties the place; the action is the caller's to let go of.
    void vacate(size_t place);
    void closeUp();
    void retagged(const Action* action);

private:
    // An indexed action: its place, and where it is filed under its tag.
    using ByArrival = std::map<unsigned long, Action*>;
    struct Entry {
        size_t place = 0;
        int tag = 0;
        ByArrival::iterator filed;
    };
    struct Index {
        PointerMap<Entry> entries;
        std::unordered_map<int, ByArrival> tags;
        unsigned long nextArrival = 0;
    };

    void buildIndex();
    void file(Action* action, size_t place);
    void fileAt(Action* action, size_t place, unsigned long arrival);
    void unfile(const Action* action);

    std::vector<Action*> slots_;
    size_t count_ = 0;
    std::unique_ptr<Index> index_;
};

} // namespace cocos2d
