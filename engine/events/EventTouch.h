#pragma once

#include "events/Event.h"

#include <vector>

namespace cocos2d {

class Touch;

// Touches in one phase. The touch listeners receive it in turn; a listener
// that swallows a touch takes it out of the event for the listeners after it.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };
    // Touch listeners of both kinds listen under this id: they receive touch
    // events in the order of their priorities.
    static constexpr const char* LISTENER_ID = "__cc_touch";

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
