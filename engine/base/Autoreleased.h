#pragma once

namespace cocos2d {

// The end of the engine's create functions: the new object handed to the
// autorelease pool when its init succeeded, else released and null.
template <class T>
T* autoreleasedIf(T* object, bool initialised) {
    if (initialised) {
        object->autorelease();
        return object;
    }
    object->release();
    return nullptr;
}

} // namespace cocos2d
