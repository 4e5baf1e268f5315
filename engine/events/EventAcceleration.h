#pragma once

#include "base/Acceleration.h"
#include "events/Event.h"

namespace cocos2d {

// One accelerometer sample handed to the acceleration listeners.
class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acceleration)
        : Event(Type::ACCELERATION), acceleration_(acceleration) {}

    Acceleration* getAcceleration() { return &acceleration_; }

private:
    Acceleration acceleration_;
};

} // namespace cocos2d
