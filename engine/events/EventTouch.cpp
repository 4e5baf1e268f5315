#include "events/EventTouch.h"

#include <algorithm>

namespace cocos2d {

void EventTouch::swallowTouch(Touch* touch) {
    touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
}

} // namespace cocos2d
