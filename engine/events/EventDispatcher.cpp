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

#include <algorithm>
#include <unordered_map>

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

// Numbers the nodes of a tree in drawing order: children below zero, the
// node, then the other children.
void numberInDrawingOrder(Node* node, std::unordered_map<Node*, size_t>& order) {
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) {
        numberInDrawingOrder(children.at(i), order);
    }
    order[node] = order.size();
    for (; i < children.size(); ++i) numberInDrawingOrder(children.at(i), order);
}

Node* rootOf(Node* node) {
    while (node->getParent()) node = node->getParent();
    return node;
}

} // namespace

EventDispatcher::EventDispatcher() { liveDispatchers().push_back(this); }

EventDispatcher::~EventDispatcher() {
    auto& dispatchers = liveDispatchers();
    dispatchers.erase(std::remove(dispatchers.begin(), dispatchers.end(), this), dispatchers.end());
    for (auto& entry : listeners_) {
        for (EventListener* listener : entry.second) listener->setRegistered(false);
    }
    dispatching_ = 0;
    dropRemoved();
}

bool EventDispatcher::holds(const EventListener* listener) const {
    auto found = listeners_.find(listener->getListenerId());
    return found != listeners_.end() &&
           std::find(found->second.begin(), found->second.end(), listener) != found->second.end();
}

void EventDispatcher::addListener(EventListener* listener) {
    auto& list = listeners_[listener->getListenerId()];
    auto stale = std::find(list.begin(), list.end(), listener);
    if (stale != list.end()) {
        list.erase(stale); // removed earlier in this dispatch: it comes back as new
    } else {
        listener->retain();
    }
    listener->setRegistered(true);
    listener->setArrival(nextArrival++);
    list.push_back(listener);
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

void EventDispatcher::markRemoved(EventListener* listener) {
    listener->setRegistered(false);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered() || !holds(listener)) return;
    markRemoved(listener);
    dropRemoved();
}

void EventDispatcher::forEachListenerOf(Node* target, bool recursive,
                                        const std::function<void(EventListener*)>& action) {
    if (!target) return;
    for (auto& entry : listeners_) {
        for (EventListener* listener : entry.second) {
            if (listener->isRegistered() && listener->getAssociatedNode() == target) action(listener);
        }
    }
    if (!recursive) return;
    const Vector<Node*> children = target->getChildren();
    for (Node* child : children) forEachListenerOf(child, true, action);
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forEachListenerOf(target, recursive, [this](EventListener* listener) { markRemoved(listener); });
    dropRemoved();
}

void EventDispatcher::removeEventListenersForType(EventListener::Type listenerType) {
    const char* listenerId = listenerIdOfType(listenerType);
    auto found = listenerId ? listeners_.find(listenerId) : listeners_.end();
    if (found == listeners_.end()) return;
    for (EventListener* listener : found->second) markRemoved(listener);
    dropRemoved();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto found = listeners_.find(eventName);
    if (found == listeners_.end()) return;
    for (EventListener* listener : found->second) markRemoved(listener);
    dropRemoved();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& entry : listeners_) {
        for (EventListener* listener : entry.second) markRemoved(listener);
    }
    dropRemoved();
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
    auto found = listeners_.find(listenerId);
    return found != listeners_.end() &&
           std::any_of(found->second.begin(), found->second.end(), [](EventListener* l) { return l->isRegistered(); });
}

void EventDispatcher::dropRemoved() {
    if (dispatching_ > 0) return;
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
    for (EventListener* listener : released) {
        listener->setAssociatedNode(nullptr);
        listener->release();
    }
}

std::vector<EventListener*> EventDispatcher::orderedListeners(const std::string& listenerId) const {
    std::vector<EventListener*> fixed;
    std::vector<EventListener*> sceneGraph;
    auto found = listeners_.find(listenerId);
    if (found == listeners_.end()) return fixed;
    for (EventListener* listener : found->second) {
        if (!listener->isRegistered()) continue;
        (listener->getAssociatedNode() ? sceneGraph : fixed).push_back(listener);
    }
    std::sort(fixed.begin(), fixed.end(), [](EventListener* a, EventListener* b) {
        if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
        return a->getArrival() < b->getArrival();
    });
    if (!sceneGraph.empty()) {
        std::unordered_map<Node*, size_t> order;
        for (EventListener* listener : sceneGraph) {
            Node* root = rootOf(listener->getAssociatedNode());
            if (!order.count(root)) numberInDrawingOrder(root, order);
        }
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(), [&order](EventListener* a, EventListener* b) {
            Node* na = a->getAssociatedNode();
            Node* nb = b->getAssociatedNode();
            if (na->getGlobalZOrder() != nb->getGlobalZOrder()) return na->getGlobalZOrder() > nb->getGlobalZOrder();
            if (na != nb) return order[na] > order[nb];
            return a->getArrival() < b->getArrival();
        });
    }
    auto firstNonNegative = std::find_if(fixed.begin(), fixed.end(),
                                         [](EventListener* l) { return l->getFixedPriority() >= 0; });
    fixed.insert(firstNonNegative, sceneGraph.begin(), sceneGraph.end());
    return fixed;
}

void EventDispatcher::dispatchToListeners(const std::string& listenerId, Event* event) {
    const std::vector<EventListener*> ordered = orderedListeners(listenerId);
    for (EventListener* listener : ordered) listener->retain();
    ++dispatching_;
    for (EventListener* listener : ordered) {
        if (event->isStopped()) break;
        if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused()) continue;
        event->setCurrentTarget(listener->getAssociatedNode());
        listener->handle(event);
    }
    event->setCurrentTarget(nullptr);
    --dispatching_;
    for (EventListener* listener : ordered) listener->release();
    dropRemoved();
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    dispatchToListeners(EventListenerTouchOneByOne::LISTENER_ID, event);
    if (!event->getTouches().empty()) dispatchToListeners(EventListenerTouchAllAtOnce::LISTENER_ID, event);
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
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

void EventDispatcher::dropListenersOfNode(Node* node) {
    const std::vector<EventDispatcher*> dispatchers = liveDispatchers();
    for (EventDispatcher* dispatcher : dispatchers) {
        dispatcher->forEachListenerOf(node, false, [](EventListener* listener) {
            listener->setRegistered(false);
            listener->setAssociatedNode(nullptr); // the node may be dying: nothing reads it again
        });
        dispatcher->dropRemoved();
    }
}

} // namespace cocos2d
