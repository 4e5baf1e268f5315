#pragma once

#include "actions/ActionInstant.h"
#include "actions/ActionInterval.h"
#include "2d/Grid.h"

namespace cocos2d {

class NodeGrid;

// An effect that deforms the grid of the NodeGrid it runs on. Starting, it
// gives the node a new grid of its size, or takes up the node's last grid
// while that grid's reuse count is above 0. When it ends the deformation
// stays until a StopGrid or the next grid action. On another node it does
// nothing.
class GridAction : public ActionInterval {
public:
    // False for a size that no grid may have (see GridBase::isValidGridSize).
    bool initWithDuration(float duration, const Size& gridSize);
    // A new grid of the action's kind over the target's grid rect.
    virtual GridBase* getGrid();
    const Size& getGridSize() const { return gridSize_; }

    void startWithTarget(Node* target) override;
    ActionInterval* reverse() const override;

protected:
    NodeGrid* gridNode() const;
    // The target's grid area: its rect, or the window's.
    Rect gridRect() const;

    Size gridSize_;
};

// An effect over the vertices of a Grid3D.
class Grid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    // Through the target's grid; without one, the origin and no change.
    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);

protected:
    Grid3D* grid3D() const;
    // Every vertex (i, j) of the grid, in order of columns.
    template <class F>
    void forEachVertex(F f) {
        for (int i = 0; i <= static_cast<int>(gridSize_.width); ++i) {
            for (int j = 0; j <= static_cast<int>(gridSize_.height); ++j) f(Vec2(i, j));
        }
    }
};

// An effect over the tiles of a TiledGrid3D.
class TiledGrid3DAction : public GridAction {
public:
    GridBase* getGrid() override;
    // Through the target's grid; without one, a zero quad and no change.
    Quad3 getTile(const Vec2& position) const;
    Quad3 getOriginalTile(const Vec2& position) const;
    void setTile(const Vec2& position, const Quad3& coords);

protected:
    TiledGrid3D* tiledGrid() const;
    // Whether a tile position lies in the grid.
    bool inGrid(const Vec2& position) const;
    template <class F>
    void forEachTile(F f) {
        for (int i = 0; i < static_cast<int>(gridSize_.width); ++i) {
            for (int j = 0; j < static_cast<int>(gridSize_.height); ++j) f(Vec2(i, j));
        }
    }
};

// Lets the target's active grid be taken up by that many more grid actions.
class ReuseGrid : public ActionInstant {
public:
    static ReuseGrid* create(int times);
    bool initWithTimes(int times);
    void startWithTarget(Node* target) override;
    ReuseGrid* clone() const override;
    ReuseGrid* reverse() const override { return clone(); }

private:
    int times_ = 0;
};

// Switches the target's grid off: the node draws plainly again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    void startWithTarget(Node* target) override;
    StopGrid* clone() const override;
    StopGrid* reverse() const override { return clone(); }
};

} // namespace cocos2d
