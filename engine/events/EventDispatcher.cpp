#include "events/EventDispatcher.h"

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

// Every live dispatcher, so that a node's stage changes reach them all.
// Never destroyed: dispatchers may outlive the program's static objects.
std::vector<EventDispatcher*>& liveDispatchers() {
    static auto* dispatchers = new std::vector<EventDispatcher*>();
    return *dispatchers;
}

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

EventDispatcher::EventDispatcher() { liveDispatchers().push_back(this); }

EventDispatcher::~EventDispatcher() {
    auto& dispatchers = liveDispatchers();
    dispatchers.erase(std::remove(dispatchers.begin(), dispatchers.end(), this), dispatchers.end());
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
    if (!node) return;
    std::vector<EventListener*>& ofNode = listenersOfNode_[node];
    listing.nodePlace = ofNode.size();
    ofNode.push_back(listener);
    node->countListenersBelow(1);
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
    if (listing.node) leaveNode(listing);
    listener->setRegistered(false);
    removed_.push_back(listener);
}

// The last of the node's listeners takes the place of the one leaving.
void EventDispatcher::leaveNode(const EventListener::Listing& listing) {
    auto ofNode = listenersOfNode_.find(listing.node);
    std::vector<EventListener*>& listeners = ofNode->second;
    EventListener* last = listeners.back();
    listeners[listing.nodePlace] = last;
    last->listing().nodePlace = listing.nodePlace;
    listeners.pop_back();
    if (listeners.empty()) listenersOfNode_.erase(ofNode);
    listing.node->countListenersBelow(-1);
}

void EventDispatcher::removeAll(const std::vector<EventListener*>& listeners) {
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

void EventDispatcher::forEachListenerOf(Node* target, bool recursive,
                                        const std::function<void(EventListener*)>& action) {
    if (!target) return;
    auto found = listenersOfNode_.find(target);
    if (found != listenersOfNode_.end()) {
        // The action may remove them: the newest first, so that each leaves
        // from the end of the lists it is in, as the newest there.
        const std::vector<EventListener*> listeners = found->second;
        std::for_each(listeners.rbegin(), listeners.rend(), action);
    }
    if (!recursive) return;
    const Vector<Node*> children = target->getChildren();
    for (Node* child : children) forEachListenerOf(child, true, action);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forEachListenerOf(target, recursive, [this](EventListener* listener) { removeListener(listener); });
    releaseRemoved();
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
    const std::shared_ptr<const EventListenerList::Order> order = found->second.order();
    ++dispatching_;
    for (EventListener* listener : *order) {
        if (event->isStopped() || nothingLeftToHear(event)) break;
        if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        const RefPtr<EventListener> called(listener);
        listener->handle(event);
    }
    event->setCurrentTarget(nullptr);
    --dispatching_;
    releaseRemoved();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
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
    for (EventDispatcher* dispatcher : liveDispatchers()) dispatcher->pauseEventListenersForTarget(node);
}

void EventDispatcher::resumeListenersOfNode(Node* node) {
    for (EventDispatcher* dispatcher : liveDispatchers()) dispatcher->resumeEventListenersForTarget(node);
}

void EventDispatcher::placeListenersBelowAgain(Node* node) {
    node->forEachListenedNode([](Node* listened) {
        for (EventDispatcher* dispatcher : liveDispatchers()) dispatcher->placeListenersOf(listened);
    });
}

void EventDispatcher::placeListenersOfNodeAgain(Node* node) {
    for (EventDispatcher* dispatcher : liveDispatchers()) dispatcher->placeListenersOf(node);
}

void EventDispatcher::placeListenersOf(Node* node) {
    auto found = listenersOfNode_.find(node);
    if (found == listenersOfNode_.end()) return;
    for (EventListener* listener : found->second) listener->listing().entry->second.placeAgain(listener);
}

void EventDispatcher::dropListenersOfNode(Node* node) {
    const std::vector<EventDispatcher*> dispatchers = liveDispatchers();
    for (EventDispatcher* dispatcher : dispatchers) {
        dispatcher->forEachListenerOf(node, false, [dispatcher](EventListener* listener) {
            dispatcher->removeListener(listener);
            listener->setAssociatedNode(nullptr); // the node may be dying: nothing reads it again
        });
        dispatcher->releaseRemoved();
    }
}

} // namespace cocos2d
