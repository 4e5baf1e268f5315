#pragma once

#include "math/Geometry.h"

namespace runtime {

// Points of the visible part of the design area, asked of the director's
// view at every call (zero without a view).
class VisibleArea {
public:
    static cocos2d::Rect bounds();
    static cocos2d::Vec2 centre();
    static cocos2d::Vec2 bottomCentre();
    static cocos2d::Vec2 topCentre();
    static cocos2d::Vec2 leftCentre();
    static cocos2d::Vec2 rightCentre();
    static cocos2d::Vec2 bottomLeft();
    static cocos2d::Vec2 bottomRight();
    static cocos2d::Vec2 topLeft();
    static cocos2d::Vec2 topRight();
};

} // namespace runtime
