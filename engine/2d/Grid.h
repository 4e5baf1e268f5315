#pragma once

#include "base/PointerCounts.h"
#include "base/Ref.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Vec3.h"
#include "renderer/FrameBuffer.h"
#include "renderer/PassTarget.h"
#include "renderer/SuspendedClipping.h"

#include <epoxy/gl.h>

#include <memory>
#include <vector>

namespace cocos2d {

class Node;
class NodeGrid;
class Texture2D;

// The four corners of a tile.
struct Quad3 {
    Vec3 bl, br, tl, tr;
};

// A picture of a part of the window cut into tiles, drawn back through a
// deformable mesh. Between beforeDraw and afterDraw the nodes draw into the
// grid's texture (in the window's coordinates, under a 2D projection);
// afterDraw then blits that texture through the mesh. The texture is the one
// the grid was given, else one lent for the pass (see PassTarget), so a grid
// holds no GL memory of its own between its passes. A grid covers its rect,
// the window by default; its step is the size of one tile. The plain grid
// has no mesh: it draws nothing back.
class GridBase : public Ref {
public:
    // Sides that a grid may have at most (besides the GL texture limit).
    static constexpr int MAX_GRID_SIDE = 256;

    static GridBase* create(const Size& gridSize);
    static GridBase* create(const Size& gridSize, Texture2D* texture, bool flipped);
    ~GridBase() override;

    // Whether a grid of this many tiles may be made: finite, whole, at
    // least 1 and at most the cap and the texture limit on each side.
    static bool isValidGridSize(const Size& gridSize);

    bool initWithSize(const Size& gridSize);
    bool initWithSize(const Size& gridSize, const Rect& rect);
    bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped);
    bool initWithSize(const Size& gridSize, Texture2D* texture, bool flipped, const Rect& rect);

    bool isActive() const { return active_; }
    void setActive(bool active);
    // The node grids that hold this grid: each draws through it while it is
    // active, and hears first when that changes.
    void addHolder(NodeGrid* node) { holders_.add(node); }
    void removeHolder(NodeGrid* node) { holders_.remove(node); }
    int getReuseGrid() const { return reuseGrid_; }
    void setReuseGrid(int reuseGrid) { reuseGrid_ = reuseGrid; }
    const Size& getGridSize() const { return gridSize_; }
    void setGridSize(const Size& gridSize) { gridSize_ = gridSize; }
    const Vec2& getStep() const { return step_; }
    void setStep(const Vec2& step) { step_ = step; }
    const Rect& getGridRect() const { return rect_; }
    bool isTextureFlipped() const { return flipped_; }
    void setTextureFlipped(bool flipped);

    // Drawing steps, run by the renderer at the grid's place in the frame.
    virtual void beforeDraw();
    virtual void afterDraw(Node* target);
    virtual void beforeBlit() {}
    virtual void afterBlit() {}
    // Draws the texture through the mesh (the plain grid has none).
    virtual void blit();
    // Takes the present deformation as the start of the next effect, while
    // the reuse count is above 0 (counting it down).
    virtual void reuse();
    virtual void calculateVertexPoints() {}
    void set2DProjection();

protected:
    // Texture coordinates of a point of the rect.
    void textureCoordinate(float x, float y, float* out) const;

    // The mesh: positions (3 floats a vertex) as deformed and as at the
    // start, texture coordinates (2 a vertex), and the triangles' indices.
    std::vector<float> vertices_;
    std::vector<float> originalVertices_;
    std::vector<float> texCoords_;
    std::vector<GLuint> indices_;

private:
    // The framebuffer the pass draws into (a lent one's, or the grid's own
    // over its given texture); null when there is none to draw into.
    const FrameBuffer* prepareTarget();
    // Whether the framebuffer over the given texture belongs to the present
    // context.
    bool hasLiveTarget() const;
    // The texture the content was drawn into; 0 outside a pass without a
    // given texture.
    GLuint pictureTexture() const;

    Size gridSize_;
    Vec2 step_;
    Rect rect_;
    Texture2D* texture_ = nullptr;
    // The target lent for the present pass.
    std::unique_ptr<PassTarget> lent_;
    unsigned int targetGeneration_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    // Over the given texture.
    FrameBuffer frameBuffer_;
    // What the render around the drawing into the grid had bound and set
    // when it began: the texture is drawn whole, and the blit draws into the
    // viewport and through the clipping of the render around it.
    GLuint outerFramebuffer_ = 0;
    SuspendedClipping outerClipping_;
    Mat4 savedProjection_;
    bool flipped_ = false;
    bool active_ = false;
    PointerCounts<NodeGrid> holders_;
    // Drawing passes begun and not ended: 1 while the grid captures, more
    // while its drawing draws it again (that pass draws plainly, where the
    // drawing around it goes).
    int drawingDepth_ = 0;
    int reuseGrid_ = 0;
};

// One mesh of (width + 1) x (height + 1) vertices that the 3D effects move;
// vertex (i, j) is the corner at column i, row j.
class Grid3D : public GridBase {
public:
    static Grid3D* create(const Size& gridSize);
    static Grid3D* create(const Size& gridSize, const Rect& rect);
    static Grid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);

    // Null or outside the grid: the origin (nothing is written).
    Vec3 getVertex(const Vec2& position) const;
    Vec3 getOriginalVertex(const Vec2& position) const;
    void setVertex(const Vec2& position, const Vec3& vertex);

    bool getNeedDepthTestForBlit() const { return needDepthTestForBlit_; }
    void setNeedDepthTestForBlit(bool value) { needDepthTestForBlit_ = value; }

    void blit() override;
    void calculateVertexPoints() override;

private:
    long indexOf(const Vec2& position) const;

    bool needDepthTestForBlit_ = false;
};

// Loose tiles, each a quad of its own that the tiled effects move; tile
// (i, j) is the one at column i, row j.
class TiledGrid3D : public GridBase {
public:
    static TiledGrid3D* create(const Size& gridSize);
    static TiledGrid3D* create(const Size& gridSize, const Rect& rect);
    static TiledGrid3D* create(const Size& gridSize, Texture2D* texture, bool flipped);

    // Null or outside the grid: a zero quad (nothing is written).
    Quad3 getTile(const Vec2& position) const;
    Quad3 getOriginalTile(const Vec2& position) const;
    void setTile(const Vec2& position, const Quad3& coords);

    void calculateVertexPoints() override;

private:
    long indexOf(const Vec2& position) const;
};

} // namespace cocos2d
