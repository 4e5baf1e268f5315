/*
 * Turns builder positions, sizes and scales into absolute ones for a given container. The
 * conversions are pure arithmetic apart from the MULTIPLY_RESOLUTION types, which read one scale
 * shared by the whole program. Changing that scale affects later conversions, not values already
 * computed.
 */
#include "studio/builder/CCBPlacement.h"

#include <cmath>

namespace cocosbuilder {

namespace {
float ccbResolutionScale = 1.0f;
}

float resolutionScale() { return ccbResolutionScale; }

// A scale that is not a positive finite number keeps the one before.
void setResolutionScaleValue(float scale) {
    if (std::isfinite(scale) && scale > 0) ccbResolutionScale = scale;
}

cocos2d::Vec2 absolutePosition(const cocos2d::Vec2& position, PositionType type, const cocos2d::Size& container) {
    const float w = container.width;
    const float h = container.height;
    switch (type) {
    case PositionType::RELATIVE_BOTTOM_LEFT: return position;
    // The y offset is measured down from the top edge: in a container 320 high, y 20 becomes 300.
    case PositionType::RELATIVE_TOP_LEFT: return {position.x, h - position.y};
    case PositionType::RELATIVE_TOP_RIGHT: return {w - position.x, h - position.y};
    case PositionType::RELATIVE_BOTTOM_RIGHT: return {w - position.x, position.y};
    // Percentages run from 0 to 100: x 50 in a container 480 wide becomes 240.
    case PositionType::PERCENT: return {w * position.x / 100.0f, h * position.y / 100.0f};
    case PositionType::MULTIPLY_RESOLUTION:
        return {position.x * ccbResolutionScale, position.y * ccbResolutionScale};
    }
    return position;
}

cocos2d::Size absoluteSize(const cocos2d::Size& size, SizeType type, const cocos2d::Size& container) {
    switch (type) {
    case SizeType::ABSOLUTE: return size;
    case SizeType::PERCENT: return {container.width * size.width / 100.0f, container.height * size.height / 100.0f};
    // The size is a margin taken off the container: width 20 in a container 480 wide becomes 460,
    // and a margin wider than the container gives a negative width.
    case SizeType::RELATIVE_CONTAINER: return {container.width - size.width, container.height - size.height};
    case SizeType::HORIZONTAL_PERCENT: return {container.width * size.width / 100.0f, size.height};
    case SizeType::VERTICAL_PERCENT: return {size.width, container.height * size.height / 100.0f};
    case SizeType::MULTIPLY_RESOLUTION:
        return {size.width * ccbResolutionScale, size.height * ccbResolutionScale};
    }
    return size;
}

float absoluteScale(float scale, ScaleType type) {
    return type == ScaleType::MULTIPLY_RESOLUTION ? scale * ccbResolutionScale : scale;
}

} // namespace cocosbuilder
