#include "events/ListenerOrder.h"

#include "2d/Node.h"
#include "events/EventListener.h"

#include <functional>

namespace cocos2d {

namespace {

enum class Band { kNegativeFixed, kTiedToNode, kFixed };

Band bandOf(const EventListener* listener) {
    if (listener->listing().node) return Band::kTiedToNode;
    return listener->getFixedPriority() < 0 ? Band::kNegativeFixed : Band::kFixed;
}

size_t depthOf(const Node* node) {
    size_t depth = 0;
    for (; node->getParent(); node = node->getParent()) ++depth;
    return depth;
}

// Of two children of one parent, whether `a` is drawn after `b`.
bool siblingDrawnLater(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() > b->getLocalZOrder();
    if (a->getOrderOfArrival() != b->getOrderOfArrival()) return a->getOrderOfArrival() > b->getOrderOfArrival();
    return std::greater<const Node*>()(a, b);
}

// Whether node `a` is drawn after node `b`, another node: both climb to the
// level where they meet or part, without walking anything else.
bool drawnLater(const Node* a, const Node* b) {
    size_t depthA = depthOf(a);
    size_t depthB = depthOf(b);
    const Node* belowA = nullptr;
    const Node* belowB = nullptr;
    for (; depthA > depthB; --depthA) {
        belowA = a;
        a = a->getParent();
    }
    for (; depthB > depthA; --depthB) {
        belowB = b;
        b = b->getParent();
    }
    if (a == b) {
        // One node holds the other: what hangs from a child of negative z
        // is drawn before the holder, the rest after it.
        return belowA ? belowA->getLocalZOrder() >= 0 : belowB->getLocalZOrder() < 0;
    }
    while (a->getParent() != b->getParent()) {
        a = a->getParent();
        b = b->getParent();
    }
    if (!a->getParent()) return std::greater<const Node*>()(a, b); // trees apart
    return siblingDrawnLater(a, b);
}

} // namespace

bool HearsBefore::operator()(const EventListener* a, const EventListener* b) const {
    const Band band = bandOf(a);
    if (band != bandOf(b)) return band < bandOf(b);
    if (band != Band::kTiedToNode) {
        if (a->getFixedPriority() != b->getFixedPriority()) return a->getFixedPriority() < b->getFixedPriority();
        return a->getArrival() < b->getArrival();
    }
    const Node* nodeA = a->listing().node;
    const Node* nodeB = b->listing().node;
    if (nodeA->getGlobalZOrder() != nodeB->getGlobalZOrder()) return nodeA->getGlobalZOrder() > nodeB->getGlobalZOrder();
    if (nodeA != nodeB) return drawnLater(nodeA, nodeB);
    return a->getArrival() < b->getArrival();
}

} // namespace cocos2d
