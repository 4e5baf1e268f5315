#include "2d/ParallaxNode.h"

#include "base/Autoreleased.h"

#include <algorithm>

namespace cocos2d {

ParallaxNode* ParallaxNode::create() {
    auto* node = new ParallaxNode();
    return autoreleasedIf(node, node->init());
}

void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset) {
    if (!child || child->getParent()) return;
    entries_.push_back(Entry{child, ratio, offset});
    child->setPosition(offset);
    Node::addChild(child, z, child->getTag());
    placed_ = false;
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [child](const Entry& entry) { return entry.child == child; }),
                   entries_.end());
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    entries_.clear();
    Node::removeAllChildrenWithCleanup(cleanup);
}

Vec2 ParallaxNode::absolutePosition() const {
    Vec2 position = getPosition();
    for (const Node* node = getParent(); node; node = node->getParent()) position = position + node->getPosition();
    return position;
}

void ParallaxNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    const Vec2 position = absolutePosition();
    if (!placed_ || position != lastPosition_) {
        for (const Entry& entry : entries_) {
            entry.child->setPosition(Vec2(-position.x + position.x * entry.ratio.x + entry.offset.x,
                                          -position.y + position.y * entry.ratio.y + entry.offset.y));
        }
        lastPosition_ = position;
        placed_ = true;
    }
    visitSubtree(renderer, parentTransform, parentFlags);
}

} // namespace cocos2d
