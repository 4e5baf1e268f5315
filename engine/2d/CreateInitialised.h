#pragma once

#include <utility>

namespace cocos2d {

// A new T, autoreleased once `init` (a member of T) accepts the arguments;
// null, with nothing left behind, when it refuses them.
template <class T, class Init, class... Args>
T* createInitialised(Init init, Args&&... args) {
    auto* object = new T();
    if (!(object->*init)(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// The same for an initialiser that is any callable taking the new object.
template <class T, class Init>
T* createInitialisedBy(Init init) {
    auto* object = new T();
    if (!init(object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

} // namespace cocos2d
