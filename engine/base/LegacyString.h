#pragma once

#include "base/Ref.h"

#include <string>

namespace cocos2d {

// A text in an engine object, as the legacy containers hold text.
class __String : public Ref {
public:
    // A new autoreleased string, or null when there is no memory for it.
    static __String* create(const std::string& text);

    explicit __String(const std::string& text) : _string(text) {}

    // Valid while the object lives.
    const char* getCString() const { return _string.c_str(); }
    size_t length() const { return _string.length(); }

    std::string _string;
};

} // namespace cocos2d
