#pragma once

#include "base/Ref.h"
#include "math/Vec2.h"

namespace cocos2d {

// One finger (or the mouse) on the view: its id and where it is, was and began.
class Touch : public Ref {
public:
    Touch() = default;

    int getID() const { return id_; }
    Vec2 getLocation() const { return point_; }
    Vec2 getPreviousLocation() const { return previousPoint_; }
    Vec2 getStartLocation() const { return startPoint_; }
    Vec2 getDelta() const { return point_ - previousPoint_; }

    // Starts a touch at a point, or moves it there.
    void setTouchInfo(int id, float x, float y);

private:
    int id_ = 0;
    bool started_ = false;
    Vec2 point_;
    Vec2 previousPoint_;
    Vec2 startPoint_;
};

} // namespace cocos2d
