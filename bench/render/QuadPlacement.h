#pragma once

#include "math/Mat4.h"
#include "renderer/VertexTypes.h"

#include <array>
#include <cmath>

// Where quad i stands in frame f: spread over the 960 x 640 frame, each
// turning and drifting at its own pace.
inline cocos2d::Mat4 quadPlacement(unsigned int i, unsigned int frame) {
    const float x = static_cast<float>((i * 37u) % 928u) + 16.0f + std::sin(frame * 0.05f + i) * 8.0f;
    const float y = static_cast<float>((i * 53u) % 608u) + 16.0f + std::cos(frame * 0.05f + i) * 8.0f;
    cocos2d::Mat4 place = cocos2d::Mat4::createTranslation(x, y, 0.0f);
    place.rotateZ(frame * 0.02f + static_cast<float>(i));
    place.translate(-16.0f, -16.0f, 0.0f);
    return place;
}

// A 32 x 32 quad at the origin, half transparent, premultiplied.
inline const std::array<cocos2d::V3F_C4B_T2F, 4>& unitQuadCorners() {
    static const cocos2d::Color4B colour(128, 128, 128, 128);
    static const std::array<cocos2d::V3F_C4B_T2F, 4> corners = {{
        {cocos2d::Vec3(0, 32, 0), colour, {0, 0}},
        {cocos2d::Vec3(0, 0, 0), colour, {0, 1}},
        {cocos2d::Vec3(32, 32, 0), colour, {1, 0}},
        {cocos2d::Vec3(32, 0, 0), colour, {1, 1}},
    }};
    return corners;
}
