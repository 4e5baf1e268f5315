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
    std::vector<EventListener*> listeners;
    for (const auto& entry : members_) listeners.push_back(const_cast<EventListener*>(entry.first));
    dispatching_ = 0;
    removeAll(listeners);
}

void EventDispatcher::addListener(EventListener* listener) {
    std::vector<EventListener*>& list = listeners_[listener->getListenerId()];
    listener->retain();
    listener->setRegistered(true);
    listener->setArrival(nextArrival++);
    Node* node = listener->getAssociatedNode();
    members_[listener] = Membership{&list, list.size(), node};
    list.push_back(listener);
    if (node) listenersOfNode_[node].push_back(listener);
}

// The listener leaves its lists at once (the last of its id's list takes its
// place) and is let go once no event is being handed out.
void EventDispatcher::removeListener(EventListener* listener) {
    auto found = members_.find(listener);
    if (found == members_.end()) return;
    const Membership membership = found->second;
    members_.erase(found);
    std::vector<EventListener*>& list = *membership.list;
    EventListener* last = list.back();
    list[membership.index] = last;
    if (last != listener) members_[last].index = membership.index;
    list.pop_back();
    if (list.empty()) listeners_.erase(listener->getListenerId());
    if (membership.node) {
        auto ofNode = listenersOfNode_.find(membership.node);
        std::vector<EventListener*>& mine = ofNode->second;
        mine.erase(std::find(mine.begin(), mine.end(), listener));
        if (mine.empty()) listenersOfNode_.erase(ofNode);
    }
    listener->setRegistered(false);
    removed_.push_back(listener);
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
        const std::vector<EventListener*> listeners = found->second; // the action may remove them
        for (EventListener* listener : listeners) action(listener);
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
    const std::vector<EventListener*> listeners = found->second;
    removeAll(listeners);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> listeners;
    for (const auto& entry : listeners_) listeners.insert(listeners.end(), entry.second.begin(), entry.second.end());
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
    releaseRemoved();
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
        dispatcher->forEachListenerOf(node, false, [dispatcher](EventListener* listener) {
            dispatcher->removeListener(listener);
            listener->setAssociatedNode(nullptr); // the node may be dying: nothing reads it again
        });
        dispatcher->releaseRemoved();
    }
}

} // namespace cocos2d
