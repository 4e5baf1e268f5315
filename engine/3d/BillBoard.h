#pragma once

#include "2d/Sprite.h"

namespace cocos2d {

// A sprite that turns to the camera that draws it: towards the camera's
// position (VIEW_POINT_ORIENTED) or parallel to its view plane
// (VIEW_PLANE_ORIENTED). Its place and size are the node's.
class BillBoard : public Sprite {
public:
    enum class Mode { VIEW_POINT_ORIENTED = 0, VIEW_PLANE_ORIENTED = 1 };

    static BillBoard* create(Mode mode = Mode::VIEW_POINT_ORIENTED);
    // Null when the picture does not load.
    static BillBoard* create(const std::string& filename, Mode mode = Mode::VIEW_POINT_ORIENTED);
    static BillBoard* create(const std::string& filename, const Rect& rect, Mode mode = Mode::VIEW_POINT_ORIENTED);
    static BillBoard* createWithTexture(Texture2D* texture, Mode mode = Mode::VIEW_POINT_ORIENTED);

    Mode getMode() const { return mode_; }
    // A number outside the modes keeps the mode.
    void setMode(Mode mode);

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    // The transform that draws the sprite facing a camera of that world
    // transform, from the node's own world transform.
    Mat4 facingTransform(const Mat4& transform, const Mat4& cameraWorld) const;

private:
    Mode mode_ = Mode::VIEW_POINT_ORIENTED;
};

} // namespace cocos2d
