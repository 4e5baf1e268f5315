#pragma once

#include "2d/Node.h"

#include <unordered_map>
#include <vector>

namespace cocos2d {

// Moves its children by ratios of its own movement: when drawn, a child
// added with a ratio and an offset stands at the offset plus the parallax
// node's absolute position (the sum of its and its ancestors' positions)
// times the ratio. Removing a child drops its entry (the entries keep no
// order). Only children have entries: an add that is refused makes none.
class ParallaxNode : public Node {
public:
    struct Entry {
        Node* child = nullptr;
        Vec2 ratio;
        Vec2 offset;
    };

    static ParallaxNode* create();

    using Node::addChild;
    void addChild(Node* child, int z, const Vec2& ratio, const Vec2& offset);
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    const std::vector<Entry>& getParallaxArray() const { return entries_; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    Vec2 absolutePosition() const;
    void dropEntry(const Node* child);

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> places_; // each child's place in entries_
    Vec2 lastPosition_{-100.0f, -100.0f};
    bool placed_ = false;
};

} // namespace cocos2d
