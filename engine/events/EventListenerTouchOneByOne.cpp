/*
 * Walks an event's touches singly and remembers in claims_ which ones this listener accepted.
 * handleEvent clears stale claims, then gives the touches to handleTouch, whose answer decides
 * whether a touch may be swallowed. An accepted began adds a claim, later phases need one, and an
 * end or cancellation removes it; claim() adds one without a began.
 */
#include "events/EventListenerTouchOneByOne.h"

#include "events/EventTouch.h"

#include <algorithm>

namespace cocos2d {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* listener = new EventListenerTouchOneByOne();
    listener->init();
    listener->autorelease();
    return listener;
}

bool EventListenerTouchOneByOne::init() {
    return EventListener::init(Type::TOUCH_ONE_BY_ONE, LISTENER_ID,
                               [this](Event* event) { handleEvent(static_cast<EventTouch*>(event)); });
}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::clone() {
    EventListenerTouchOneByOne* copy = create();
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->swallowTouches_ = swallowTouches_;
    return copy;
}

void EventListenerTouchOneByOne::handleEvent(EventTouch* event) {
    dropEndedClaims();
    const std::vector<Touch*> touches = event->getTouches(); // handlers may swallow
    for (Touch* touch : touches) {
        // A handler may remove this listener (its node went): the event's
        // other touches are not its any more.
        if (!isRegistered()) return;
        if (handleTouch(touch, event) && swallowTouches_) event->swallowTouch(touch);
    }
}

bool EventListenerTouchOneByOne::handleTouch(Touch* touch, EventTouch* event) {
    if (event->getEventCode() == EventTouch::EventCode::BEGAN) {
        if (!onTouchBegan || !onTouchBegan(touch, event)) return false;
        // The contact is noted because the Touch object may outlive it: a claim made at contact 7
        // no longer stands once the touch reports 8.
        claims_.push_back(Claim{RefPtr<Touch>(touch), touch->getContact()});
        return true;
    }
    if (!isClaimed(touch)) return false;
    switch (event->getEventCode()) {
    case EventTouch::EventCode::MOVED:
        if (onTouchMoved) onTouchMoved(touch, event);
        break;
    case EventTouch::EventCode::ENDED:
        // Let go before the handler runs, so the touch is already free while it does. The result
        // is still true, so a swallowing listener also takes the ended touch out of the event.
        unclaim(touch);
        if (onTouchEnded) onTouchEnded(touch, event);
        break;
    default:
        unclaim(touch);
        if (onTouchCancelled) onTouchCancelled(touch, event);
        break;
    }
    return true;
}

void EventListenerTouchOneByOne::claim(Touch* touch) {
    // A claim noting contact 0 would keep standing for as long as the touch has no contact.
    if (touch->getContact() == 0 || isClaimed(touch)) return;
    claims_.push_back(Claim{RefPtr<Touch>(touch), touch->getContact()});
}

bool EventListenerTouchOneByOne::isClaimed(Touch* touch) const {
    return std::any_of(claims_.begin(), claims_.end(),
                       [touch](const Claim& claim) { return claim.touch.get() == touch && claim.stands(); });
}

void EventListenerTouchOneByOne::unclaim(Touch* touch) {
    // The contact is not compared, so stale and repeated claims on the touch go too.
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                 [touch](const Claim& claim) { return claim.touch.get() == touch; }),
                  claims_.end());
}

void EventListenerTouchOneByOne::dropEndedClaims() {
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [](const Claim& claim) { return !claim.stands(); }),
                  claims_.end());
}

} // namespace cocos2d
