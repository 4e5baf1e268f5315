#pragma once

#include "2d/Node.h"
#include "renderer/CustomCommand.h"

namespace cocos2d {

class GridBase;

// A node that draws its children (and its target, a node drawn as if it were
// its first child) through its grid while the grid is active, whatever their
// global z (which orders them among themselves), and plainly otherwise.
// Grid actions run on it make its grid.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    static NodeGrid* create(const Rect& rect);
    ~NodeGrid() override;

    GridBase* getGrid() const { return grid_; }
    // Null clears the grid.
    void setGrid(GridBase* grid);
    // Told by the grid before it turns active or inactive: while it is
    // active, what this node draws forms a group.
    void gridWillBeActive(bool active);
    Node* getTarget() const { return target_; }
    // The target is linked (see Node::linkNode): one that is this node or
    // holds it, or would reach too deep, is refused (logged).
    void setTarget(Node* target);
    // The part of the window the grids of its actions cover; a zero rect
    // stands for the whole window.
    const Rect& getGridRect() const { return gridRect_; }
    void setGridRect(const Rect& rect) { gridRect_ = rect; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

private:
    void visitContent(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);

    GridBase* grid_ = nullptr;
    Node* target_ = nullptr;
    Rect gridRect_;
    CustomCommand beginCommand_;
    CustomCommand endCommand_;
};

} // namespace cocos2d
