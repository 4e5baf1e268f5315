/*
 * Fills the event's touches and takes swallowed ones out of touches_ alone, so held_ still keeps
 * them alive.
 */
#include "events/EventTouch.h"

#include <algorithm>

namespace cocos2d {

void EventTouch::setTouches(const std::vector<Touch*>& touches) {
    // The new references are taken before the old ones go, so a touch in both sets survives the
    // change.
    Vector<Touch*> held;
    for (Touch* touch : touches) held.pushBack(touch);
    held_ = std::move(held);
    touches_ = touches;
}

void EventTouch::swallowTouch(Touch* touch) {
    touches_.erase(std::remove(touches_.begin(), touches_.end(), touch), touches_.end());
}

} // namespace cocos2d
