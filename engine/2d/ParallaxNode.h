#pragma once

#include "2d/Node.h"

#include <unordered_map>
#include <vector>

namespace cocos2d {

// Moves its children by ratios of its own movement: when drawn, a child
// added with a ratio and an offset stands at the offset plus the parallax
// node's absolute position (the sum of its and its ancestors' positions)
// times the ratio. The entries follow the children list itself: a child has
// one from the moment an add with a ratio lists it until it leaves the list,
// whatever the callbacks of the add or of a removal do meanwhile, and no
// other node has one (the entries keep no order).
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

    const std::vector<Entry>& getParallaxArray() const { return entries_; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    void childListChanged(Node* child, ListChange change) override;

private:
    Vec2 absolutePosition() const;
    void keepEntry(const Entry& entry);
    void dropEntry(const Node* child);

    std::vector<Entry> entries_;
    std::unordered_map<const Node*, size_t> places_; // each child's place in entries_
    Entry adding_; // the entry of the add under way, until the child is listed
    Vec2 lastPosition_{-100.0f, -100.0f};
    bool placed_ = false;
};

} // namespace cocos2d
