#include "2d/ParallaxNode.h"

#include "base/Autoreleased.h"

namespace cocos2d {

ParallaxNode* ParallaxNode::create() {
    auto* node = new ParallaxNode();
    return autoreleasedIf(node, node->init());
}

// The entry is made as the list takes the child, before any script runs:
// an add that is refused (a loop, a tree too deep, a node listed elsewhere)
// makes none, and the add's enter scripts find it there (they may take the
// child out again, which drops it, or add it once more with an entry of
// their own).
void ParallaxNode::addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset) {
    if (!child || child->getParent()) return;
    child->setPosition(offset);
    adding_ = Entry{child, ratio, offset};
    Node::addChild(child, z, child->getTag());
    adding_ = Entry{};
}

void ParallaxNode::childListChanged(Node* child, ListChange change) {
    Node::childListChanged(child, change);
    if (change == ListChange::kLeft) {
        dropEntry(child);
    } else if (change == ListChange::kJoined && child == adding_.child) {
        keepEntry(adding_);
        adding_ = Entry{};
    }
}

void ParallaxNode::keepEntry(const Entry& entry) {
    if (!places_.emplace(entry.child, entries_.size()).second) return;
    entries_.push_back(entry);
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
