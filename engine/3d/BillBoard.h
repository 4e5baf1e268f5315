#pragma once

#include "2d/Sprite.h"
#include "renderer/MeshCommand.h"

namespace cocos2d {

// A sprite that turns to the camera that draws it: towards the camera's
// position (VIEW_POINT_ORIENTED) or parallel to its view plane
// (VIEW_PLANE_ORIENTED). Its place and size are the node's. Under a camera it
// draws in the renderer's 3D group with the transparent draws (back to
// front, depth-tested against the models, not writing depth).
class BillBoard : public Sprite {
public:
    enum class Mode { VIEW_POINT_ORIENTED = 0, VIEW_PLANE_ORIENTED = 1 };

    static BillBoard* create(Mode mode = Mode::VIEW_POINT_ORIENTED);
    // Null when the picture does not load.
    static BillBoard* create(const std::string& filename, Mode mode = Mode::VIEW_POINT_ORIENTED);
    static BillBoard* create(const std::string& filename, const Rect& rect, Mode mode = Mode::VIEW_POINT_ORIENTED);
    static BillBoard* createWithTexture(Texture2D* texture, Mode mode = Mode::VIEW_POINT_ORIENTED);
    BillBoard();
    ~BillBoard() override;

    Mode getMode() const { return mode_; }
    // A number outside the modes keeps the mode.
    void setMode(Mode mode);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // The transform that draws the sprite facing a camera of that world
    // transform, from the node's own world transform.
    Mat4 facingTransform(const Mat4& transform, const Mat4& cameraWorld) const;

private:
    // Where the anchor point stands in the world.
    Vec3 anchorPlace(const Mat4& transform) const;
    void drawNow(const Mat4& modelViewProjection, const V3F_C4B_T2F_Quad& quad, GLuint texture);

    Mode mode_ = Mode::VIEW_POINT_ORIENTED;
    MeshCommand meshCommand_;
    GLuint vertexBuffer_ = 0;
    unsigned int generation_ = 0;
};

} // namespace cocos2d
