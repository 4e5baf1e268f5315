/*
 * Derives corner, edge and centre points from one rectangle, the view's visible part, which each
 * method takes afresh through bounds(). The y axis points up, so top points use the rectangle's
 * largest y and bottom points its smallest.
 */
#include "VisibleArea.h"

#include "app/Director.h"
#include "app/GLView.h"

namespace runtime {

using cocos2d::Rect;
using cocos2d::Vec2;

Rect VisibleArea::bounds() {
    const cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    return view ? view->getVisibleRect() : Rect();
}

Vec2 VisibleArea::centre() {
    const Rect area = bounds();
    // The origin counts too: an area at (0, 60) of 960 x 520 has its centre at (480, 320), not
    // (480, 260).
    return Vec2(area.getMidX(), area.getMidY());
}

Vec2 VisibleArea::bottomCentre() {
    const Rect area = bounds();
    return Vec2(area.getMidX(), area.getMinY());
}

Vec2 VisibleArea::topCentre() {
    const Rect area = bounds();
    return Vec2(area.getMidX(), area.getMaxY());
}

Vec2 VisibleArea::leftCentre() {
    const Rect area = bounds();
    return Vec2(area.getMinX(), area.getMidY());
}

Vec2 VisibleArea::rightCentre() {
    const Rect area = bounds();
    return Vec2(area.getMaxX(), area.getMidY());
}

Vec2 VisibleArea::bottomLeft() { return bounds().origin; }

Vec2 VisibleArea::bottomRight() {
    const Rect area = bounds();
    return Vec2(area.getMaxX(), area.getMinY());
}

Vec2 VisibleArea::topLeft() {
    const Rect area = bounds();
    return Vec2(area.getMinX(), area.getMaxY());
}

Vec2 VisibleArea::topRight() {
    const Rect area = bounds();
    // For that same area this gives (0 + 960, 60 + 520) = (960, 580).
    return Vec2(area.getMaxX(), area.getMaxY());
}

} // namespace runtime
