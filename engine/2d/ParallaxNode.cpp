#include "2d/ParallaxNode.h"

#include "base/Autoreleased.h"

namespace cocos2d {

ParallaxNode* ParallaxNode::create() {
    auto* node = new ParallaxNode();
    return autoreleasedIf(node, node->init());
}

// The entry is made once the child is in the list: an add that is refused
// (a loop, a tree too deep, a node listed elsewhere) leaves none, and the
// enter scripts of the add may have taken the child out again, or added it
// once more themselves (their entry holds).
void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset) {
    if (!child || child->getParent()) return;
    child->setPosition(offset);
    Node::addChild(child, z, child->getTag());
    if (child->getParent() != this || !places_.emplace(child, entries_.size()).second) return;
    entries_.push_back(Entry{child, ratio, offset});
    placed_ = false;
}

// The last entry takes the place of the one leaving.
void ParallaxNode::dropEntry(const Node* child) {
    const auto found = places_.find(child);
    if (found == places_.end()) return;
    const size_t place = found->second;
    places_.erase(found);
    if (place + 1 < entries_.size()) {
        entries_[place] = entries_.back();
        places_[entries_[place].child] = place;
    }
    entries_.pop_back();
}

void ParallaxNode::removeChild(Node* child, bool cleanup) {
    dropEntry(child);
    Node::removeChild(child, cleanup);
}

void ParallaxNode::removeAllChildrenWithCleanup(bool cleanup) {
    entries_.clear();
    places_.clear();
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
