#include "events/EventDispatcher.h"

#include "events/Event.h"
#include "events/EventListener.h"

#include <algorithm>

namespace cocos2d {

namespace {

std::string listenerIdOf(Event* event) {
    switch (event->getType()) {
    case Event::Type::CUSTOM: return static_cast<EventCustom*>(event)->getEventName();
    case Event::Type::TOUCH: return "__cc_touch";
    case Event::Type::KEYBOARD: return "__cc_keyboard";
    case Event::Type::ACCELERATION: return "__cc_acceleration";
    case Event::Type::MOUSE: return "__cc_mouse";
    case Event::Type::FOCUS: return "__cc_focus_event";
    case Event::Type::GAME_CONTROLLER: return "__cc_controller";
    }
    return std::string();
}

} // namespace

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addListener(EventListener* listener) {
    listener->retain();
    listener->setRegistered(true);
    auto& list = listeners_[listener->getListenerId()];
    auto position = std::upper_bound(list.begin(), list.end(), listener->getFixedPriority(),
                                     [](int p, EventListener* l) { return p < l->getFixedPriority(); });
    list.insert(position, listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || listener->isRegistered() || !listener->checkAvailable()) return;
    listener->setFixedPriority(fixedPriority);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                              const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered()) return;
    listener->setRegistered(false);
    if (dispatching_ == 0) dropRemoved();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto found = listeners_.find(eventName);
    if (found == listeners_.end()) return;
    for (EventListener* listener : found->second) listener->setRegistered(false);
    if (dispatching_ == 0) dropRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& entry : listeners_) {
        for (EventListener* listener : entry.second) listener->setRegistered(false);
    }
    if (dispatching_ == 0) dropRemoved();
}

bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    auto found = listeners_.find(listenerId);
    return found != listeners_.end() &&
           std::any_of(found->second.begin(), found->second.end(), [](EventListener* l) { return l->isRegistered(); });
}

void EventDispatcher::dropRemoved() {
    std::vector<EventListener*> released;
    for (auto it = listeners_.begin(); it != listeners_.end();) {
        auto& list = it->second;
        for (EventListener* listener : list) {
            if (!listener->isRegistered()) released.push_back(listener);
        }
        list.erase(std::remove_if(list.begin(), list.end(), [](EventListener* l) { return !l->isRegistered(); }),
                   list.end());
        it = list.empty() ? listeners_.erase(it) : std::next(it);
    }
    for (EventListener* listener : released) listener->release();
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    auto found = listeners_.find(listenerIdOf(event));
    if (found == listeners_.end()) return;
    const std::vector<EventListener*> snapshot = found->second;
    for (EventListener* listener : snapshot) listener->retain();
    ++dispatching_;
    for (EventListener* listener : snapshot) {
        if (event->isStopped()) break;
        if (listener->isRegistered() && listener->isEnabled()) listener->handle(event);
    }
    --dispatching_;
    for (EventListener* listener : snapshot) listener->release();
    if (dispatching_ == 0) dropRemoved();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

} // namespace cocos2d
