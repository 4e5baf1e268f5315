#pragma once

#include "base/Ref.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace cocos2d {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;

// Hands events to the listeners registered for them, lower fixed priorities
// first and, among equal priorities, in the order they were added. Listeners
// added or removed while an event is being handed out take effect afterwards.
class EventDispatcher : public Ref {
public:
    EventDispatcher() = default;
    ~EventDispatcher() override;

    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);
    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool hasEventListener(const std::string& listenerId) const;

private:
    void addListener(EventListener* listener);
    void dropRemoved();

    std::unordered_map<std::string, std::vector<EventListener*>> listeners_;
    int dispatching_ = 0;
    bool enabled_ = true;
};

} // namespace cocos2d
