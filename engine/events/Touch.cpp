#include "events/Touch.h"

namespace cocos2d {

void Touch::setTouchInfo(int id, float x, float y) {
    id_ = id;
    previousPoint_ = started_ ? point_ : Vec2(x, y);
    point_ = Vec2(x, y);
    if (!started_) {
        startPoint_ = point_;
        started_ = true;
    }
}

} // namespace cocos2d
