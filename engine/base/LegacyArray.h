#pragma once

#include "base/Ref.h"

#include <cstddef>
#include <vector>

namespace cocos2d {

// The engine's older list of engine objects; holds a reference to each.
class __Array : public Ref {
public:
    // New autoreleased arrays, or null when there is no memory for them. The
    // capacity is only a hint.
    static __Array* create();
    static __Array* createWithCapacity(size_t capacity);

    ~__Array() override;

    // Appends the object, retaining it. A null object takes an empty slot,
    // which ends the array for those that walk it up to the first gap.
    void addObject(Ref* object);
    // Takes the first slot holding the object out of the array and releases it.
    void removeObject(Ref* object);

    size_t count() const { return objects_.size(); }
    // The object in the slot, or null for an empty slot or an index past the end.
    Ref* getObjectAtIndex(size_t index) const { return index < objects_.size() ? objects_[index] : nullptr; }

private:
    __Array() = default;

    std::vector<Ref*> objects_;
};

} // namespace cocos2d
