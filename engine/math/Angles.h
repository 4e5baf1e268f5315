/*
 * Converts degrees to radians in float, also usable in constant expressions.
 */
#pragma once

namespace cocos2d {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadiansPerDegree = kPi / 180.0f;

constexpr float radiansOf(float degrees) { return degrees * kPi / 180.0f; }

} // namespace cocos2d
