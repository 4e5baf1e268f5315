#pragma once

#include "math/Geometry.h"
#include "math/Vec2.h"
#include "studio/builder/CCBFormat.h"

namespace cocosbuilder {

// How the builder's relative positions, sizes and scales become engine
// values inside a container, and the resolution scale they may multiply by.
float resolutionScale();
void setResolutionScaleValue(float scale);

cocos2d::Vec2 absolutePosition(const cocos2d::Vec2& position, PositionType type, const cocos2d::Size& container);
cocos2d::Size absoluteSize(const cocos2d::Size& size, SizeType type, const cocos2d::Size& container);
float absoluteScale(float scale, ScaleType type);

} // namespace cocosbuilder
