/*
 * Gives a NodeGrid the grid that a grid action deforms, and lets actions read and move its
 * vertices or tiles. Starting an action either keeps the node's current grid or replaces it with
 * one from the virtual getGrid; the accessors then look the grid up through the target at each
 * call. ReuseGrid and StopGrid are instant actions that act on the grid an earlier action left:
 * one lets it be kept, the other switches it off.
 */
#include "actions/ActionGrid.h"

#include "2d/NodeGrid.h"
#include "actions/ActionComposite.h"
#include "actions/ActionCreation.h"
#include "app/Director.h"

namespace cocos2d {

// ---- GridAction ----

bool GridAction::initWithDuration(float duration, const Size& gridSize) {
    if (!GridBase::isValidGridSize(gridSize) || !ActionInterval::initWithDuration(duration)) return false;
    gridSize_ = gridSize;
    return true;
}

// With no grid kind of its own, the base class makes startWithTarget set a null grid on the node;
// the derived classes override this.
GridBase* GridAction::getGrid() { return nullptr; }

NodeGrid* GridAction::gridNode() const { return dynamic_cast<NodeGrid*>(getTarget()); }

Rect GridAction::gridRect() const {
    NodeGrid* node = gridNode();
    // Both sides must be positive for the node's own rectangle to count; one of 200 by 0 falls
    // back to the whole window.
    if (node && node->getGridRect().size.width > 0.0f && node->getGridRect().size.height > 0.0f) {
        return node->getGridRect();
    }
    const Size window = Director::getInstance()->getWinSize();
    return Rect(0.0f, 0.0f, window.width, window.height);
}

void GridAction::startWithTarget(Node* target) {
    // Must come first, since gridNode and gridRect find the node through getTarget.
    ActionInterval::startWithTarget(target);
    NodeGrid* node = gridNode();
    if (!node) return;
    GridBase* last = node->getGrid();
    // The old grid is kept only if it is active, has reuses left and matches in size; otherwise it
    // is switched off before the new one takes its place.
    if (last && last->isActive() && last->getReuseGrid() > 0 && last->getGridSize().equals(gridSize_)) {
        last->reuse();
        return;
    }
    if (last) last->setActive(false);
    GridBase* grid = getGrid();
    node->setGrid(grid);
    if (grid) grid->setActive(true);
}

ActionInterval* GridAction::reverse() const {
    // Wraps a clone, so the reversed action does not share this one's running state.
    auto* copy = static_cast<FiniteTimeAction*>(clone());
    return copy ? ReverseTime::create(copy) : nullptr;
}

// ---- Grid3DAction ----

GridBase* Grid3DAction::getGrid() { return Grid3D::create(gridSize_, gridRect()); }

// Null when the target is no NodeGrid or its grid is of another kind; reads then give a zero
// vertex and writes do nothing.
Grid3D* Grid3DAction::grid3D() const {
    NodeGrid* node = gridNode();
    return node ? dynamic_cast<Grid3D*>(node->getGrid()) : nullptr;
}

Vec3 Grid3DAction::getVertex(const Vec2& position) const {
    Grid3D* grid = grid3D();
    return grid ? grid->getVertex(position) : Vec3();
}

Vec3 Grid3DAction::getOriginalVertex(const Vec2& position) const {
    Grid3D* grid = grid3D();
    return grid ? grid->getOriginalVertex(position) : Vec3();
}

void Grid3DAction::setVertex(const Vec2& position, const Vec3& vertex) {
    if (Grid3D* grid = grid3D()) grid->setVertex(position, vertex);
}

// ---- TiledGrid3DAction ----

GridBase* TiledGrid3DAction::getGrid() { return TiledGrid3D::create(gridSize_, gridRect()); }

TiledGrid3D* TiledGrid3DAction::tiledGrid() const {
    NodeGrid* node = gridNode();
    return node ? dynamic_cast<TiledGrid3D*>(node->getGrid()) : nullptr;
}

// The upper bounds are excluded: a 4 by 3 grid has tiles 0 to 3 across and 0 to 2 up, so (4, 0) is
// outside.
bool TiledGrid3DAction::inGrid(const Vec2& position) const {
    return position.x >= 0.0f && position.x < gridSize_.width && position.y >= 0.0f && position.y < gridSize_.height;
}

Quad3 TiledGrid3DAction::getTile(const Vec2& position) const {
    TiledGrid3D* grid = tiledGrid();
    return grid ? grid->getTile(position) : Quad3{};
}

Quad3 TiledGrid3DAction::getOriginalTile(const Vec2& position) const {
    TiledGrid3D* grid = tiledGrid();
    return grid ? grid->getOriginalTile(position) : Quad3{};
}

void TiledGrid3DAction::setTile(const Vec2& position, const Quad3& coords) {
    if (TiledGrid3D* grid = tiledGrid()) grid->setTile(position, coords);
}

// ---- ReuseGrid, StopGrid ----

ReuseGrid* ReuseGrid::create(int times) {
    return createAction<ReuseGrid>([&](ReuseGrid* made) { return made->initWithTimes(times); });
}

bool ReuseGrid::initWithTimes(int times) {
    times_ = times;
    return true;
}

void ReuseGrid::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    auto* node = dynamic_cast<NodeGrid*>(target);
    GridBase* grid = node ? node->getGrid() : nullptr;
    // Adds to the count, so 1 left plus 2 makes 3. It has to run while the grid is still active
    // and before the next grid action starts.
    if (grid && grid->isActive()) grid->setReuseGrid(grid->getReuseGrid() + times_);
}

ReuseGrid* ReuseGrid::clone() const { return create(times_); }

StopGrid* StopGrid::create() {
    return createAction<StopGrid>([](StopGrid*) { return true; });
}

void StopGrid::startWithTarget(Node* target) {
    ActionInstant::startWithTarget(target);
    auto* node = dynamic_cast<NodeGrid*>(target);
    GridBase* grid = node ? node->getGrid() : nullptr;
    // The grid stays on the node but inactive, so the next grid action replaces it even if reuses
    // are left.
    if (grid && grid->isActive()) grid->setActive(false);
}

StopGrid* StopGrid::clone() const { return create(); }

} // namespace cocos2d
