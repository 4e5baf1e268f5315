#pragma once

#include <cmath>

namespace cocos2d {

// A float as an int, its fraction dropped: values beyond int's range are
// held at its ends and NaN is 0 (a plain conversion of those is undefined).
inline int saturatedInt(float value) {
    constexpr float largest = 2147483520.0f; // the largest float below 2^31
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::fmin(std::fmax(value, -largest), largest));
}

} // namespace cocos2d
