#include "2d/NodeGrid.h"

#include "2d/ClippingNode.h"
#include "2d/Grid.h"
#include "app/Director.h"
#include "base/RefPtr.h"
#include "renderer/ClipGroup.h"
#include "renderer/Renderer.h"

namespace cocos2d {

NodeGrid* NodeGrid::create() {
    auto* node = new NodeGrid();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

NodeGrid* NodeGrid::create(const Rect& rect) {
    NodeGrid* node = create();
    if (node) node->setGridRect(rect);
    return node;
}

NodeGrid::~NodeGrid() {
    if (!grid_) return;
    grid_->removeHolder(this);
    grid_->release();
}

void NodeGrid::setGrid(GridBase* grid) {
    if (grid == grid_) return;
    gridWillBeActive(grid && grid->isActive());
    if (grid) {
        grid->retain();
        grid->addHolder(this);
    }
    if (grid_) {
        grid_->removeHolder(this);
        grid_->release();
    }
    grid_ = grid;
}

void NodeGrid::gridWillBeActive(bool active) {
    setDrawingGroup(active ? DrawingGroup::kAround : DrawingGroup::kNone);
}

void NodeGrid::setTarget(Node* target) {
    relinkNode(target_, target, LinkRole::kHeld, {"NodeGrid::setTarget", "target"});
}

// The grid's steps bracket the content's drawing as a clip group's do (see
// ClipGroup): the group stands at the node grid's global z, and the content
// draws into the grid's texture between the steps whatever its own global z,
// which orders it within the section.
void NodeGrid::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    const VisitGuard guard(this);
    if (!guard.entered()) return;
    if (!isVisible()) return;
    // The grid's capture and picture are this node's own drawing: a camera
    // that does not see it gets the content as it is.
    if (!grid_ || !grid_->isActive() || !renderer || !isSeenByVisitingCamera()) {
        visitContent(renderer, parentTransform, parentFlags);
        return;
    }
    const RefPtr<GridBase> grid(grid_);
    renderer->holdUntilRendered(this);
    ClipGroup::open(renderer, getGlobalZOrder());
    beginCommand_.func = [grid] { grid->beforeDraw(); };
    ClipGroup::addStep(renderer, beginCommand_);
    ClipGroup::openSection(renderer);
    const ClippingNode::OwnStencilBuffer ownStencil; // the content draws into the grid's own
    visitContent(renderer, parentTransform, parentFlags);
    ClipGroup::close(renderer);
    endCommand_.func = [grid, this] { grid->afterDraw(this); };
    ClipGroup::addStep(renderer, endCommand_);
    ClipGroup::close(renderer);
}

// The target is held for its visit: a render inside it (an auto-drawing
// render texture's) runs GLNodes' draws, which may set another target.
void NodeGrid::visitContent(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (const RefPtr<Node> target{target_}) {
        target->visit(renderer, parentTransform * getNodeToParentTransform(), parentFlags);
    }
    visitSubtree(renderer, parentTransform, parentFlags);
}

} // namespace cocos2d
