#include "2d/ProtectedNode.h"

#include "app/Director.h"

#include <algorithm>

namespace cocos2d {

namespace {

bool drawsBefore(const Node* a, const Node* b) {
    return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                      : a->getOrderOfArrival() < b->getOrderOfArrival();
}

int nextProtectedArrival = 1;

} // namespace

ProtectedNode* ProtectedNode::create() {
    auto* node = new ProtectedNode();
    node->autorelease();
    return node;
}

ProtectedNode::~ProtectedNode() {
    for (Node* child : protectedChildren_) child->setParent(nullptr);
}

void ProtectedNode::addProtectedChild(Node* child) { addProtectedChild(child, child ? child->getLocalZOrder() : 0); }

void ProtectedNode::addProtectedChild(Node* child, int localZOrder) {
    addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG);
}

void ProtectedNode::addProtectedChild(Node* child, int localZOrder, int tag) {
    if (!child || child->getParent()) return;
    if (!linkNode(child, LinkRole::kOwnDrawing, {"ProtectedNode::addProtectedChild", "child"})) return;
    protectedChildren_.pushBack(child);
    child->setParent(this);
    child->setTag(tag);
    child->setLocalZOrder(localZOrder);
    child->setOrderOfArrival(nextProtectedArrival++);
    protectedDirty_ = true;
    if (isCascadeColorEnabled()) child->updateDisplayedColor(getDisplayedColor());
    if (isCascadeOpacityEnabled()) child->updateDisplayedOpacity(getDisplayedOpacity());
    if (isRunning()) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

Node* ProtectedNode::getProtectedChildByTag(int tag) {
    for (Node* child : protectedChildren_) {
        if (child->getTag() == tag) return child;
    }
    return nullptr;
}

void ProtectedNode::detachProtected(size_t index, bool cleanup) {
    Node* child = protectedChildren_.at(index);
    child->retain();
    protectedChildren_.erase(index);
    if (isRunning()) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->setParent(nullptr);
    unlinkNode(child);
    child->release();
}

void ProtectedNode::removeProtectedChild(Node* child, bool cleanup) {
    const ptrdiff_t index = protectedChildren_.getIndex(child);
    if (index >= 0) detachProtected(static_cast<size_t>(index), cleanup);
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup) {
    if (Node* child = getProtectedChildByTag(tag)) removeProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }

void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup) {
    while (!protectedChildren_.empty()) detachProtected(protectedChildren_.size() - 1, cleanup);
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder) {
    if (!child || protectedChildren_.getIndex(child) < 0) return;
    child->setOrderOfArrival(nextProtectedArrival++);
    child->setLocalZOrder(localZOrder);
    protectedDirty_ = true;
}

void ProtectedNode::sortAllProtectedChildren() {
    if (!protectedDirty_) return;
    std::vector<Node*> ordered(protectedChildren_.begin(), protectedChildren_.end());
    std::stable_sort(ordered.begin(), ordered.end(), drawsBefore);
    Vector<Node*> sorted(ordered.size());
    for (Node* child : ordered) sorted.pushBack(child);
    protectedChildren_.swap(sorted);
    protectedDirty_ = false;
}

void ProtectedNode::disableCascadeColor() {
    for (Node* child : getChildren()) child->updateDisplayedColor(Color3B::WHITE);
    for (Node* child : protectedChildren_) child->updateDisplayedColor(Color3B::WHITE);
}

void ProtectedNode::disableCascadeOpacity() {
    for (Node* child : getChildren()) child->updateDisplayedOpacity(255);
    for (Node* child : protectedChildren_) child->updateDisplayedOpacity(255);
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor) {
    Node::updateDisplayedColor(parentColor);
    if (!isCascadeColorEnabled()) return;
    for (Node* child : protectedChildren_) child->updateDisplayedColor(getDisplayedColor());
}

void ProtectedNode::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    if (!isCascadeOpacityEnabled()) return;
    for (Node* child : protectedChildren_) child->updateDisplayedOpacity(getDisplayedOpacity());
}

void ProtectedNode::passToOtherChildren(NodeScriptAction action) {
    const Vector<Node*> snapshot = protectedChildren_;
    for (Node* child : snapshot) runLifecycle(child, action);
}

void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    if (!isVisible()) return;
    const Mat4 modelView = parentTransform * getNodeToParentTransform();
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, modelView);
    sortAllChildren();
    sortAllProtectedChildren();
    // Held for the walk: a draw that changes either list cannot pull a node from under it.
    const Vector<Node*> children(ownChildren());
    const Vector<Node*> protectedChildren(protectedChildren_);
    size_t child = 0;
    size_t part = 0;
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
