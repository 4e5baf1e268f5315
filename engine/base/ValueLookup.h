#pragma once

#include "base/Value.h"

namespace cocos2d {

// The map's value under the key, or a null value when there is none (read
// files name their fields this way without adding them).
inline const Value& valueAt(const ValueMap& map, const char* key) {
    static const Value none;
    auto found = map.find(key);
    return found == map.end() ? none : found->second;
}

} // namespace cocos2d
