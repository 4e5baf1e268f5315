#pragma once

#include "2d/Node.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"

namespace cocos2d {

// The one-by-one listener a node keeps for its own touches: made retained,
// wired to the node's four touch handlers and registered at the node's
// scene-graph priority.
template <class Owner>
EventListenerTouchOneByOne* listenToOwnTouches(Owner* owner, bool swallow) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->retain();
    listener->setSwallowTouches(swallow);
    listener->onTouchBegan = [owner](Touch* touch, Event* event) { return owner->onTouchBegan(touch, event); };
    listener->onTouchMoved = [owner](Touch* touch, Event* event) { owner->onTouchMoved(touch, event); };
    listener->onTouchEnded = [owner](Touch* touch, Event* event) { owner->onTouchEnded(touch, event); };
    listener->onTouchCancelled = [owner](Touch* touch, Event* event) { owner->onTouchCancelled(touch, event); };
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
