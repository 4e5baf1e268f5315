/*
 * Builds the event that carries an assets manager's report and ties a typed callback to the
 * generic custom-event listener. The listener registers under the manager's own event name, and a
 * lambda casts what arrives under that name back to EventAssetsManagerEx. A listener is usable
 * only after construction and then init, which create runs in that order; cloning wires a second
 * object the same way.
 */
#include "extension/EventAssetsManagerEx.h"

#include "extension/AssetsManagerEx.h"

namespace cocos2d {
namespace extension {

EventAssetsManagerEx::EventAssetsManagerEx(const std::string& eventName, AssetsManagerEx* manager,
                                           const EventCode& code, float percent, float percentByFile,
                                           const std::string& assetId, const std::string& message, int curleCode,
                                           int curlmCode)
    : EventCustom(eventName),
      manager_(manager),
      code_(code),
      percent_(percent),
      percentByFile_(percentByFile),
      assetId_(assetId),
      message_(message),
      curleCode_(curleCode),
      curlmCode_(curlmCode) {}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::create(AssetsManagerEx* manager,
                                                                   const Callback& callback) {
    auto* listener = new (std::nothrow) EventListenerAssetsManagerEx();
    if (listener && listener->init(manager, callback)) {
        listener->autorelease();
        return listener;
    }
    // Reached with null when the allocation failed, where delete does nothing, or with a listener
    // whose init refused its arguments.
    delete listener;
    return nullptr;
}

// The manager is known by its event name only: the listener may outlive it.
bool EventListenerAssetsManagerEx::init(AssetsManagerEx* manager, const Callback& callback) {
    // Must come first, since the event name is read through the pointer below.
    if (!manager) return false;
    manager_ = manager;
    onAssetsManagerEvent_ = callback;
    return EventListenerCustom::init(manager->getEventName(), [this](EventCustom* event) {
        // The cast is unchecked, so whatever is dispatched under this name must be an
        // EventAssetsManagerEx. The test is needed because calling an empty std::function throws.
        if (onAssetsManagerEvent_) onAssetsManagerEvent_(static_cast<EventAssetsManagerEx*>(event));
    });
}

bool EventListenerAssetsManagerEx::checkAvailable() {
    // A listener made with an empty callback is still created, but reports itself unavailable
    // here.
    return EventListenerCustom::checkAvailable() && manager_ && static_cast<bool>(onAssetsManagerEvent_);
}

EventListenerAssetsManagerEx* EventListenerAssetsManagerEx::clone() {
    auto* copy = new (std::nothrow) EventListenerAssetsManagerEx();
    if (copy) {
        copy->manager_ = manager_;
        copy->onAssetsManagerEvent_ = onAssetsManagerEvent_;
        // Captures the copy, not this: reusing the original's lambda would tie the clone to the
        // original's callback and lifetime.
        copy->EventListenerCustom::init(getListenerId(), [copy](EventCustom* event) {
            if (copy->onAssetsManagerEvent_) copy->onAssetsManagerEvent_(static_cast<EventAssetsManagerEx*>(event));
        });
        copy->autorelease();
    }
    return copy;
}

} // namespace extension
} // namespace cocos2d
