#include "base/LegacyArray.h"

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

} // namespace cocos2d
