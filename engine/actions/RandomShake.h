#pragma once

#include "base/RandomSource.h"

namespace cocos2d {

// The shaking effects' random offset: a whole number in [-range, range), or 0
// without a range.
inline float randomShake(int range) {
    return range > 0 ? static_cast<float>(RandomSource::instance().nextInt(-range, range - 1)) : 0.0f;
}

} // namespace cocos2d
