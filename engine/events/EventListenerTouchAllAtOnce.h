/*
 * Declares a listener with four handlers, one per touch phase, that get the whole list of touches
 * at once.
 */
#pragma once

#include "events/EventListener.h"

#include <functional>
#include <vector>

namespace cocos2d {

class EventTouch;
class Touch;

// Receives every touch of a phase together: those that no listener before
// it swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using TouchesHandler = std::function<void(const std::vector<Touch*>&, Event*)>;

    static constexpr const char* LISTENER_ID = "__cc_touch_all_at_once";

    static EventListenerTouchAllAtOnce* create();
    EventListenerTouchAllAtOnce() = default;

    bool init();
    EventListenerTouchAllAtOnce* clone() override;

    // Any one handler is enough, whereas the one-by-one listener depends on its began handler.
    bool checkAvailable() override {
        return onTouchesBegan || onTouchesMoved || onTouchesEnded || onTouchesCancelled;
    }

    TouchesHandler onTouchesBegan;
    TouchesHandler onTouchesMoved;
    TouchesHandler onTouchesEnded;
    TouchesHandler onTouchesCancelled;

private:
    void handleEvent(EventTouch* event);
    // Returns a member by reference, possibly empty, so the caller tests it before the call.
    const TouchesHandler& handlerFor(const EventTouch* event) const;
};

} // namespace cocos2d
