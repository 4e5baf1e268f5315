#include "events/EventDispatcher.h"

#include "2d/ClipVerdicts.h"
#include "2d/Node.h"
#include "events/Event.h"
#include "events/EventListenerAcceleration.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerFocus.h"
#include "events/EventListenerKeyboard.h"
#include "events/EventListenerMouse.h"
#include "events/EventListenerTouchAllAtOnce.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/EventTouch.h"

#include "base/RefPtr.h"

#include <algorithm>

namespace cocos2d {

namespace {

unsigned long nextArrival = 0;

std::string listenerIdOfEvent(Event* event) {
    switch (event->getType()) {
    case Event::Type::CUSTOM: return static_cast<EventCustom*>(event)->getEventName();
    case Event::Type::KEYBOARD: return EventListenerKeyboard::LISTENER_ID;
    case Event::Type::ACCELERATION: return EventListenerAcceleration::LISTENER_ID;
    case Event::Type::MOUSE: return EventListenerMouse::LISTENER_ID;
    case Event::Type::FOCUS: return EventListenerFocus::LISTENER_ID;
    case Event::Type::GAME_CONTROLLER: return "__cc_controller";
    case Event::Type::TOUCH: break;
    }
    return std::string();
}

const char* listenerIdOfType(EventListener::Type type) {
    switch (type) {
    case EventListener::Type::TOUCH_ONE_BY_ONE: return EventListenerTouchOneByOne::LISTENER_ID;
    case EventListener::Type::TOUCH_ALL_AT_ONCE: return EventListenerTouchAllAtOnce::LISTENER_ID;
    case EventListener::Type::KEYBOARD: return EventListenerKeyboard::LISTENER_ID;
    case EventListener::Type::MOUSE: return EventListenerMouse::LISTENER_ID;
    case EventListener::Type::ACCELERATION: return EventListenerAcceleration::LISTENER_ID;
    case EventListener::Type::FOCUS: return EventListenerFocus::LISTENER_ID;
    case EventListener::Type::GAME_CONTROLLER: return "__cc_controller";
    default: return nullptr;
    }
}

// Whether nothing is left for a listener to hear: every touch was swallowed.
bool nothingLeftToHear(Event* event) {
    return event->getType() == Event::Type::TOUCH && static_cast<EventTouch*>(event)->getTouches().empty();
}

// Starts the contacts of a touch event's touches before its began is handed
// out, and ends them once its end or cancellation was, whether or not a
// listener heard it (the dispatcher may be disabled, the listeners paused),
// so that no claim on a touch outlives it.
class ContactsOfTouches {
public:
    explicit ContactsOfTouches(Event* event) {
        if (event->getType() != Event::Type::TOUCH) return;
        auto* touchEvent = static_cast<EventTouch*>(event);
        code_ = touchEvent->getEventCode();
        for (Touch* touch : touchEvent->getTouches()) touches_.pushBack(touch); // a handler may replace them
        if (code_ != EventTouch::EventCode::BEGAN) return;
        for (Touch* touch : touches_) touch->beginContact();
    }
    ContactsOfTouches(const ContactsOfTouches&) = delete;
    ContactsOfTouches& operator=(const ContactsOfTouches&) = delete;
    ~ContactsOfTouches() {
        if (code_ != EventTouch::EventCode::ENDED && code_ != EventTouch::EventCode::CANCELLED) return;
        for (Touch* touch : touches_) touch->endContact();
    }

private:
    EventTouch::EventCode code_ = EventTouch::EventCode::MOVED;
    Vector<Touch*> touches_;
};

} // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    std::vector<EventListener*> listeners;
    for (const auto& entry : listeners_) {
        listeners.insert(listeners.end(), entry.second.members().begin(), entry.second.members().end());
    }
    dispatching_ = 0;
    removeAll(listeners);
}

void EventDispatcher::addListener(EventListener* listener) {
    auto& entry = *listeners_.try_emplace(listener->getListenerId()).first;
    listener->retain();
    listener->setRegistered(true);
    listener->setArrival(nextArrival++);
    Node* node = listener->getAssociatedNode();
    EventListener::Listing& listing = listener->listing();
    listing = EventListener::Listing{};
    listing.dispatcher = this;
    listing.entry = &entry;
    listing.node = node;
    entry.second.add(listener);
    if (node) node->tieListener(listener);
}

// The listener leaves its lists at once and is let go once no event is
// being handed out.
void EventDispatcher::removeListener(EventListener* listener) {
    if (!holds(listener)) return;
    const EventListener::Listing listing = listener->listing();
    EventListenerList& list = listing.entry->second;
    list.remove(listener);
    listener->listing() = EventListener::Listing{};
    if (list.empty()) listeners_.erase(listeners_.find(listing.entry->first));
    if (listing.node) listing.node->untieListener(listing.nodePlace);
    listener->setRegistered(false);
    removed_.push_back(listener);
}

// Listeners leaving together first leave their places together: a good
// part of a list leaving has it placed anew rather than each taken out.
void EventDispatcher::removeAll(const std::vector<EventListener*>& listeners) {
    EventListenerList::unplaceAll(listeners);
    for (EventListener* listener : listeners) removeListener(listener);
    releaseRemoved();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node || listener->isRegistered() || !listener->checkAvailable()) return;
    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setPaused(!node->isRunning());
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (!listener || listener->isRegistered() || !listener->checkAvailable()) return;
    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setPaused(false);
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                              const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered() || !holds(listener)) return;
    removeAll({listener});
}

// The children without listeners at or below them are passed over.
void EventDispatcher::forEachListenerOf(Node* target, bool recursive,
                                        const std::function<void(EventListener*)>& action) {
    if (!target) return;
    std::vector<EventListener*> listeners;
    for (EventListener* listener : target->getTiedListeners()) {
        if (holds(listener)) listeners.push_back(listener);
    }
    // The action may remove them: the newest first, so that each leaves
    // from the end of the lists it is in, as the newest there.
    std::for_each(listeners.rbegin(), listeners.rend(), action);
    if (!recursive || target->getListenersBelow() == 0) return;
    const Vector<Node*> children = target->getChildren();
    for (Node* child : children) {
        if (child->getListenersBelow() > 0) forEachListenerOf(child, true, action);
    }
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    std::vector<EventListener*> leaving;
    forEachListenerOf(target, recursive, [&leaving](EventListener* listener) { leaving.push_back(listener); });
    removeAll(leaving);
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType) {
    const char* listenerId = listenerIdOfType(listenerType);
    if (listenerId) removeCustomEventListeners(listenerId);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto found = listeners_.find(eventName);
    if (found == listeners_.end()) return;
    const std::vector<EventListener*> listeners = found->second.members();
    removeAll(listeners);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> listeners;
    for (const auto& entry : listeners_) {
        listeners.insert(listeners.end(), entry.second.members().begin(), entry.second.members().end());
    }
    removeAll(listeners);
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    forEachListenerOf(target, recursive, [](EventListener* listener) { listener->setPaused(true); });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forEachListenerOf(target, recursive, [](EventListener* listener) { listener->setPaused(false); });
}

void EventDispatcher::setPriority(EventListener* listener, int fixedPriority) {
    if (!listener || !listener->isRegistered() || listener->getAssociatedNode() || !holds(listener)) return;
    listener->setFixedPriority(fixedPriority);
}

bool EventDispatcher::hasEventListener(const std::string& listenerId) const {
    return listeners_.count(listenerId) != 0;
}

// A listener added again meanwhile keeps its node.
void EventDispatcher::releaseRemoved() {
    if (dispatching_ > 0) return;
    std::vector<EventListener*> released;
    released.swap(removed_);
    for (EventListener* listener : released) {
        if (!listener->isRegistered()) listener->setAssociatedNode(nullptr);
        listener->release();
    }
}

// The listeners hear the event in the order the dispatch began with. The
// dispatcher keeps each one it removes meanwhile until the dispatch is over,
// and the one called holds itself through the call, so that a handler may
// let go of its listener, its node or the dispatcher.
void EventDispatcher::dispatchToListeners(const std::string& listenerId, Event* event) {
    auto found = listeners_.find(listenerId);
    event->setCurrentTarget(nullptr);
    if (found == listeners_.end()) return;
    const ListenerOrder::Snapshot order = found->second.order();
    ++dispatching_;
    order.forEach([event](EventListener* listener) {
        if (event->isStopped() || nothingLeftToHear(event)) return false;
        if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) return true;
        event->setCurrentTarget(listener->getAssociatedNode());
        const RefPtr<EventListener> called(listener);
        listener->handle(event);
        return true;
    });
    event->setCurrentTarget(nullptr);
    --dispatching_;
    releaseRemoved();
}

// The clips' verdicts at the touches' points are shared by every listener
// that asks for them while the touches are handed out.
void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const ClipVerdicts::Scope verdicts;
    dispatchToListeners(EventListenerTouchOneByOne::LISTENER_ID, event);
    if (!event->getTouches().empty()) dispatchToListeners(EventListenerTouchAllAtOnce::LISTENER_ID, event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    const ContactsOfTouches contacts(event);
    if (!enabled_) return;
    retain(); // a handler may let go of this dispatcher
    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else {
        dispatchToListeners(listenerIdOfEvent(event), event);
    }
    release();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::pauseListenersOfNode(Node* node) {
    for (EventListener* listener : node->getTiedListeners()) listener->setPaused(true);
}

void EventDispatcher::resumeListenersOfNode(Node* node) {
    for (EventListener* listener : node->getTiedListeners()) listener->setPaused(false);
}

void EventDispatcher::listenersBelowWillMove(Node* node) {
    std::vector<EventListener*> moving;
    node->forEachListenedNode([&moving](Node* listened) {
        const std::vector<EventListener*>& own = listened->getTiedListeners();
        moving.insert(moving.end(), own.begin(), own.end());
    });
    EventListenerList::unplaceAll(moving);
}

void EventDispatcher::listenersOfNodeWillMove(Node* node) { EventListenerList::unplaceAll(node->getTiedListeners()); }

void EventDispatcher::groupWillMove(Node* node) {
    if (node->getListenersBelow() > 0) ListenerOrder::groupWillMove(node);
}

// The newest first, so that each leaves from the end of the lists it is in.
// The dispatchers are held until each has let go of what it removed.
void EventDispatcher::dropListenersOfNode(Node* node) {
    const std::vector<EventListener*> listeners = node->getTiedListeners();
    EventListenerList::unplaceAll(listeners);
    std::vector<RefPtr<EventDispatcher>> dispatchers;
    for (auto it = listeners.rbegin(); it != listeners.rend(); ++it) {
        EventListener* listener = *it;
        EventDispatcher* dispatcher = listener->listing().dispatcher;
        const auto held = [dispatcher](const RefPtr<EventDispatcher>& d) { return d.get() == dispatcher; };
        if (std::none_of(dispatchers.begin(), dispatchers.end(), held)) dispatchers.emplace_back(dispatcher);
        dispatcher->removeListener(listener);
        listener->setAssociatedNode(nullptr); // the node may be dying: nothing reads it again
    }
    for (const RefPtr<EventDispatcher>& dispatcher : dispatchers) dispatcher->releaseRemoved();
}

} // namespace cocos2d
