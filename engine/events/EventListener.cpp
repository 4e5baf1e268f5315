#include "events/EventListener.h"

#include "events/EventListenerList.h"

namespace cocos2d {

bool EventListener::init(Type type, const ListenerID& listenerId, const std::function<void(Event*)>& callback) {
    type_ = type;
    listenerId_ = listenerId;
    onEvent_ = callback;
    return true;
}

// It leaves its place while the old priority still finds it there.
void EventListener::setFixedPriority(int priority) {
    if (priority == fixedPriority_) return;
    if (listing_.entry) listing_.entry->second.unplace(this);
    fixedPriority_ = priority;
}

} // namespace cocos2d
