#pragma once

#include "2d/Node.h"
#include "base/HeldCall.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"

namespace cocos2d {

// The one-by-one listener a node keeps for its own touches: made retained,
// wired to the node's four touch handlers and registered at the node's
// scene-graph priority. Each handler holds the node from the window's touch
// to its last line, so a listener or control target that removes the node
// (or its parent, or the scene) never frees it under a subclass's handler.
template <class Owner>
EventListenerTouchOneByOne* listenToOwnTouches(Owner* owner, bool swallow) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->retain();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = heldCall(owner, &Owner::onTouchBegan);
    listener->onTouchMoved = heldCall(owner, &Owner::onTouchMoved);
    listener->onTouchEnded = heldCall(owner, &Owner::onTouchEnded);
    listener->onTouchCancelled = heldCall(owner, &Owner::onTouchCancelled);
    if (EventDispatcher* dispatcher = owner->getEventDispatcher()) {
        dispatcher->addEventListenerWithSceneGraphPriority(listener, owner);
    }
    return listener;
}

// Removes and releases such a listener, if there is one.
inline void dropOwnTouchListener(Node* owner, EventListenerTouchOneByOne*& listener) {
    if (!listener) return;
    if (EventDispatcher* dispatcher = owner->getEventDispatcher()) dispatcher->removeEventListener(listener);
    listener->release();
    listener = nullptr;
}

} // namespace cocos2d
