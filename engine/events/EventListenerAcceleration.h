/*
 * Declares a listener whose one callback is given at creation and receives an acceleration sample
 * together with its event.
 */
#pragma once

#include "base/Acceleration.h"
#include "events/EventListener.h"

namespace cocos2d {

// Receives the accelerometer's samples.
class EventListenerAcceleration : public EventListener {
public:
    static constexpr const char* LISTENER_ID = "__cc_acceleration";
    using Callback = std::function<void(Acceleration*, Event*)>;

    static EventListenerAcceleration* create(const Callback& callback);
    EventListenerAcceleration() = default;

    bool init(const Callback& callback);
    // create accepts an empty callback, and this then answers false.
    bool checkAvailable() override { return static_cast<bool>(onAccelerationEvent_); }
    EventListenerAcceleration* clone() override;

private:
    Callback onAccelerationEvent_;
};

} // namespace cocos2d
