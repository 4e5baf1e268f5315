/*
 * Keeps a second child list beside the one Node has, and carries it through joining, leaving,
 * colour and opacity, lifecycle actions and drawing. Each child in it is linked to this node when
 * added and unlinked when detached, and the removal methods all end in detachProtected. Lifecycle
 * and drawing walk copies of the list, since the code they run may change it. visit weaves both
 * lists around the node's own drawing by local z.
 */
#include "2d/ProtectedNode.h"

#include "app/Director.h"

namespace cocos2d {

namespace {

// Shared by all protected nodes and raised at each add and reorder, so the latest one placed has
// the highest number.
int nextProtectedArrival = 1;

} // namespace

ProtectedNode* ProtectedNode::create() {
    auto* node = new ProtectedNode();
    node->autorelease();
    return node;
}

// The children leave while this node still draws them as its protected ones.
ProtectedNode::~ProtectedNode() {
    // A child held elsewhere may outlive this node, so its parent pointer is cleared first. The
    // local vector then takes the children over and lets them go at the end of this body, while
    // the emptied list still exists.
    for (Node* child : protectedChildren_.held()) child->setParent(nullptr);
    Vector<Node*> children;
    protectedChildren_.takeAll(children);
}

// The short forms fill in the child's own z and tag, so neither is lost. A null child passes
// through with stand-by values and is turned away by the full form.
void ProtectedNode::addProtectedChild(Node* child) { addProtectedChild(child, child ? child->getLocalZOrder() : 0); }

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
    addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (!child || child->getParent() || !isUnlisted(child, "ProtectedNode::addProtectedChild")) return;
    // Linking can refuse, so it comes before anything on the child is changed; a refused child
    // stays as it was.
    if (!linkNode(child, LinkRole::kOwnDrawing, {"ProtectedNode::addProtectedChild", "child"})) return;
    // Order values are set before the child is listed, so the list first sees it with its final
    // ones.
    child->setLocalZOrder(localZOrder);
    child->setOrderOfArrival(nextProtectedArrival++);
    protectedChildren_.add(child);
    child->setParent(this);
    child->setTag(tag);
    // The child takes on the current colour and opacity now, as otherwise it would wait for the
    // node's next change. Entering comes last, when parent, tag and tint are all in place.
    if (isCascadeColorEnabled()) child->updateDisplayedColor(getDisplayedColor());
    if (isCascadeOpacityEnabled()) child->updateDisplayedOpacity(getDisplayedOpacity());
    enterJoined(child);
}

Node* ProtectedNode::getProtectedChildByTag(int tag) {
    return protectedChildren_.firstWithTag(tag);
}

// A child that its exit or cleanup gave to another node keeps that parent;
// one that another holder keeps on the stage runs on there, uncleaned.
void ProtectedNode::detachProtected(Node* child, bool cleanup) {
    // Leaving the list may drop the last reference, and the steps below still use the child; the
    // release at the end balances this.
    child->retain();
    // Unlisted before its exit runs, so a removal of the same child from within that exit finds
    // nothing to do.
    protectedChildren_.remove(child);
    exitLeaving(child);
    if (cleanup && !keptOnStage(child)) child->cleanup();
    if (child->getParent() == this) child->setParent(nullptr);
    unlinkNode(child);
    child->release();
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
    if (protectedChildren_.lists(child)) detachProtected(child, cleanup);
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup) {
    // Removes one child, the first with this tag; others sharing it stay.
    if (Node* child = getProtectedChildByTag(tag)) removeProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }

// Takes the last child and reads the list afresh each round, because an exit or cleanup may change
// it. Children added meanwhile go as well, since the loop ends only on an empty list.
void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup) {
    while (!protectedChildren_.empty()) detachProtected(protectedChildren_.inOrder().back(), cleanup);
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder) {
    // A fresh arrival number goes with the new z, so even a reorder to the same z counts as newly
    // placed. A child not in this list is ignored.
    if (protectedChildren_.lists(child)) relistChild(child, localZOrder, nextProtectedArrival++);
}

// A protected child's own setLocalZOrder reorders it as reorderProtectedChild does.
void ProtectedNode::reorderListedChild(Node* child, int localZOrder) {
    // Children of either list can arrive here, so the list that holds the child decides which
    // reorder applies.
    if (protectedChildren_.lists(child)) {
        reorderProtectedChild(child, localZOrder);
    } else {
        Node::reorderListedChild(child, localZOrder);
    }
}

void ProtectedNode::sortAllProtectedChildren() { protectedChildren_.inOrder(); }

// White as the parent's colour lets each child show its own. The cascade flag is not changed here:
// while it is on, the next updateDisplayedColor tints the protected children again.
void ProtectedNode::disableCascadeColor() {
    for (Node* child : getChildren()) child->updateDisplayedColor(Color3B::WHITE);
    protectedChildren_.forEach([](Node* child) { child->updateDisplayedColor(Color3B::WHITE); });
}

void ProtectedNode::disableCascadeOpacity() {
    for (Node* child : getChildren()) child->updateDisplayedOpacity(255);
    protectedChildren_.forEach([](Node* child) { child->updateDisplayedOpacity(255); });
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
    // The base class goes first because it settles this node's displayed colour, which the loop
    // below hands on.
    Node::updateDisplayedColor(parentColor);
    if (!isCascadeColorEnabled()) return;
    protectedChildren_.forEach([this](Node* child) { child->updateDisplayedColor(getDisplayedColor()); });
}

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    if (!isCascadeOpacityEnabled()) return;
    protectedChildren_.forEach([this](Node* child) { child->updateDisplayedOpacity(getDisplayedOpacity()); });
}

void ProtectedNode::passToOtherChildren(NodeScriptAction action) {
    // One that left the list meanwhile heard its last action as it left.
    const Vector<Node*> snapshot = protectedChildren_.held();
    for (Node* child : snapshot) {
        if (protectedChildren_.lists(child)) runLifecycle(child, action);
    }
}

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    // Both early returns come before the matrix push, so the pop at the end always has its match.
    if (!guard.entered()) return;
    if (!isVisible()) return;
    const Mat4 modelView = parentTransform * getNodeToParentTransform();
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    // Held for the walk: a draw that changes either list cannot pull a node from under it.
    const Vector<Node*> children(childList().held());
    const Vector<Node*> protectedChildren(protectedChildren_.held());
    size_t child = 0;
    size_t part = 0;
    // Relies on negative z coming first in each list; the indexes carry on in the later loops.
    // With children at -1 and 2 and protected ones at -1 and 0, the order is child -1, protected
    // -1, the node, protected 0, child 2.
    for (; child < children.size() && children.at(child)->getLocalZOrder() < 0; ++child) {
        children.at(child)->visit(renderer, modelView, parentFlags);
    }
    for (; part < protectedChildren.size() && protectedChildren.at(part)->getLocalZOrder() < 0; ++part) {
        protectedChildren.at(part)->visit(renderer, modelView, parentFlags);
    }
    drawSeen(renderer, modelView, parentFlags);
    for (; part < protectedChildren.size(); ++part) protectedChildren.at(part)->visit(renderer, modelView, parentFlags);
    for (; child < children.size(); ++child) children.at(child)->visit(renderer, modelView, parentFlags);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

} // namespace cocos2d
