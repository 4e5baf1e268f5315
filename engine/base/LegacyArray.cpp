/*
 * Keeps a retained list in which null slots are allowed, so retains and releases skip them.
 */
#include "base/LegacyArray.h"

#include <algorithm>
#include <new>

namespace cocos2d {

__Array* __Array::create() {
    return createWithCapacity(0);
}

__Array* __Array::createWithCapacity(size_t capacity) {
    auto* array = new (std::nothrow) __Array();
    if (!array) return nullptr;
    array->objects_.reserve(capacity);
    array->autorelease();
    return array;
}

__Array::~__Array() {
    for (Ref* object : objects_) {
        if (object) object->release();
    }
}

void __Array::addObject(Ref* object) {
    objects_.push_back(object);
    if (object) object->retain();
}

void __Array::removeObject(Ref* object) {
    auto found = std::find(objects_.begin(), objects_.end(), object);
    if (found == objects_.end()) return;
    // Erased before the release, which may destroy the object and run code that looks at this
    // array. Passing null removes the first empty slot.
    objects_.erase(found);
    if (object) object->release();
}

} // namespace cocos2d
