#pragma once

#include "base/Vector.h"
#include "events/Event.h"
#include "events/Touch.h"

#include <vector>

namespace cocos2d {

// Touches in one phase. The one-by-one touch listeners receive it in turn,
// then the all-at-once listeners; a listener that swallows a touch takes it
// out of the event for the listeners after it. The event holds a reference
// to each touch it was given.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    EventTouch() : Event(Type::TOUCH) {}

    EventCode getEventCode() const { return eventCode_; }
    void setEventCode(EventCode code) { eventCode_ = code; }
    const std::vector<Touch*>& getTouches() const { return touches_; }
    void setTouches(const std::vector<Touch*>& touches);
    void swallowTouch(Touch* touch);

private:
    EventCode eventCode_ = EventCode::BEGAN;
    std::vector<Touch*> touches_;
    Vector<Touch*> held_;
};

} // namespace cocos2d
