/*
 * Declares a listener whose id is chosen by the caller, as the event name, rather than fixed by
 * the class.
 */
#pragma once

#include "events/EventListener.h"

namespace cocos2d {

class EventCustom;

// Listens for the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    static EventListenerCustom* create(const std::string& eventName, const Callback& callback);
    EventListenerCustom() = default;

    bool init(const std::string& eventName, const Callback& callback);
    // Needs the base's consent too, so a filled onCustomEvent_ alone is not enough.
    bool checkAvailable() override { return EventListener::checkAvailable() && static_cast<bool>(onCustomEvent_); }
    EventListenerCustom* clone() override;

private:
    Callback onCustomEvent_;
};

} // namespace cocos2d
