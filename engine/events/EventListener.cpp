#include "events/EventListener.h"

namespace cocos2d {

bool EventListener::init(Type type, const ListenerID& listenerId, const std::function<void(Event*)>& callback) {
    type_ = type;
    listenerId_ = listenerId;
    onEvent_ = callback;
    return true;
}

} // namespace cocos2d
