#pragma once

namespace cocos2d {

// A new autoreleased action of class T initialised by `init`, or null when
// the initialisation refuses.
template <class T, class Init>
T* createAction(Init init) {
    auto* made = new T();
    if (!init(made)) {
        delete made;
        return nullptr;
    }
    made->autorelease();
    return made;
}

// The autoreleased clone of an action known to be of class T.
template <class T, class A>
T* cloneAs(const A* action) {
    return action ? static_cast<T*>(action->clone()) : nullptr;
}

template <class T, class A>
T* reverseAs(const A* action) {
    return action ? static_cast<T*>(action->reverse()) : nullptr;
}

// Replaces a held reference.
template <class T>
void hold(T*& slot, T* value) {
    if (value == slot) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

} // namespace cocos2d
