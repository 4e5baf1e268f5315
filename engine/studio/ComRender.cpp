/*
 * Adds a held node to the component's owner on enter and removes it on exit. attached_ records
 * that this component did the adding, so detach leaves alone a node placed by other code.
 */
#include "studio/ComRender.h"

#include "2d/Node.h"
#include "actions/ActionCreation.h"

namespace cocostudio {

ComRender* ComRender::create() {
    auto* component = new ComRender();
    component->autorelease();
    return component;
}

ComRender* ComRender::create(cocos2d::Node* node, const char* name) {
    auto* component = new ComRender(node, name);
    component->autorelease();
    return component;
}

ComRender::ComRender(cocos2d::Node* node, const char* name) : ComRender() {
    if (name && *name) setName(name);
    cocos2d::hold(node_, node);
}

// The node goes later: it may hold a long chain of render components.
ComRender::~ComRender() {
    detach();
    if (node_) cocos2d::Node::releaseLater(node_);
}

void ComRender::onEnter() {
    attach();
    Component::onEnter();
}

void ComRender::onExit() {
    detach();
    Component::onExit();
}

void ComRender::setNode(cocos2d::Node* node) {
    if (node == node_) return;
    // Read before detach clears it: a node swapped while shown is replaced at once, otherwise the
    // new one waits for attach.
    const bool wasAttached = attached_;
    detach();
    cocos2d::hold(node_, node);
    if (wasAttached) attach();
}

void ComRender::attach() {
    cocos2d::Node* owner = getOwner();
    if (attached_ || !owner || !node_ || node_->getParent()) return;
    owner->addChild(node_);
    // Checked on the node itself, so the flag is set only if the owner really took the child.
    attached_ = node_->getParent() == owner;
}

void ComRender::detach() {
    if (!attached_) return;
    // Cleared before removeChild, so a nested call returns early.
    attached_ = false;
    if (node_ && getOwner() && node_->getParent() == getOwner()) getOwner()->removeChild(node_, true);
}

} // namespace cocostudio
