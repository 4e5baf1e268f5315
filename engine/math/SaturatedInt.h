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

// A float as an unsigned int, its fraction dropped: negative values and NaN
// are 0, values beyond the type's range are held at its end.
inline unsigned int saturatedUnsigned(float value) {
    constexpr float largest = 4294967040.0f; // the largest float below 2^32
    if (!(value > 0.0f)) return 0;
    return static_cast<unsigned int>(std::fmin(value, largest));
}

} // namespace cocos2d
