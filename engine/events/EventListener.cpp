#include "events/EventListener.h"

#include "events/EventListenerList.h"

namespace cocos2d {

bool EventListener::init(Type type, const ListenerID& listenerId, const std::function<void(Event*)>& callback) {
    type_ = type;
    listenerId_ = listenerId;
    onEvent_ = callback;
    return true;
}

void EventListener::setFixedPriority(int priority) {
    if (priority == fixedPriority_) return;
    fixedPriority_ = priority;
    if (listing_.entry) listing_.entry->second.placeAgain(this);
}

} // namespace cocos2d
