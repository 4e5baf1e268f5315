/*
 * Stores touch points in view coordinates, converts them on each read, and numbers contacts.
 */
#include "events/Touch.h"

#include "app/Director.h"

namespace cocos2d {

Vec2 Touch::getLocation() const { return Director::getInstance()->convertToGL(point_); }

Vec2 Touch::getPreviousLocation() const { return Director::getInstance()->convertToGL(previousPoint_); }

Vec2 Touch::getStartLocation() const { return Director::getInstance()->convertToGL(startPoint_); }

void Touch::beginContact() {
    static unsigned long lastContact = 0;
    // Counting up before assigning makes the first contact 1, since 0 means none.
    if (contact_ == 0) contact_ = ++lastContact;
}

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    // A first call has no earlier point, so both match and getDelta() is zero.
    previousPoint_ = started_ ? point_ : Vec2(x, y);
    point_ = Vec2(x, y);
    if (!started_) {
        startPoint_ = point_;
        started_ = true;
    }
}

} // namespace cocos2d
