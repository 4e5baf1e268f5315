/*
 * Creates autoreleased text objects; a caller that keeps one must retain it.
 */
#include "base/LegacyString.h"

#include <new>

namespace cocos2d {

__String* __String::create(const std::string& text) {
    auto* string = new (std::nothrow) __String(text);
    if (string) string->autorelease();
    return string;
}

} // namespace cocos2d
