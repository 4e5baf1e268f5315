#pragma once

#include "events/Event.h"

#include <vector>

namespace cocos2d {

class Touch;

// Touches in one phase. The one-by-one touch listeners receive it in turn,
// then the all-at-once listeners; a listener that swallows a touch takes it
// out of the event for the listeners after it.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return eventCode_; }
    void setEventCode(EventCode code) { eventCode_ = code; }
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches) { touches_ = touches; }
    void swallowTouch(Touch* touch);

private:
    EventCode eventCode_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
};

} // namespace cocos2d
