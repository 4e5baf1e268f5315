#pragma once

#include "2d/Node.h"
#include "base/RefPtr.h"
#include "ui/UIEnumerations.h"
#include "renderer/QuadCommand.h"
#include "renderer/VertexTypes.h"

#include <string>
#include <vector>

namespace cocos2d {

class Sprite;
class SpriteFrame;
class Texture2D;

namespace ui {

// The nine-slice renderer: a picture (a file's, a part of a texture, or a
// sprite frame) drawn over the node's content size, its preferred size.
// Sliced, the picture is cut in nine by its cap insets: the corners keep
// their size, the edges stretch along themselves and the centre both ways
// (corners that do not fit shrink together). Not sliced, the whole picture
// stretches. The parts go to the renderer as quads of one quad command,
// tinted by the displayed colour and opacity. A trimmed sprite frame shows
// its trimmed rectangle as the whole picture.
class Scale9Sprite : public Node {
public:
    using State = Scale9State;

    static Scale9Sprite* create();
    // Null (with a log line) when the picture does not load.
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);

    Scale9Sprite();
    ~Scale9Sprite() override;

    // Shows nothing.
    bool init() override;
    // A file's picture (the whole of it when the rectangle is zero), a
    // sprite frame, a frame of the frame cache by name, or a sprite's
    // picture (its whole texture rectangle when the rectangle is zero); the
    // preferred size becomes the picture's size. False, with the picture
    // unchanged, when there is no such picture.
    bool initWithFile(const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect);
    bool initWithFile(const Rect& capInsets, const std::string& file);
    bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    bool init(Sprite* sprite, const Rect& rect, const Rect& capInsets);
    bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    bool init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
              const Rect& capInsets);
    // As init with a sprite, keeping the preferred size the sprite had.
    bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                          const Size& originalSize, const Rect& capInsets);
    // A new nine-slice sprite of the same picture with other cap insets.
    Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;
    // The frame's picture, with the cap insets kept; a zero rectangle keeps
    // the frame's own.
    void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // A sprite showing the picture (the one given to init when there was
    // one); null without a picture.
    Sprite* getSprite();
    // A rectangle of a texture in points (turned a quarter clockwise in the
    // texture when rotated, as sheet packers store frames).
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);

    // Mirroring, and the gray state.
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return flippedY_; }
    void setState(State state) { state_ = state; }
    State getState() const { return state_; }
    // Colour and opacity stop reaching the children (they keep their own).
    void disableCascadeColor();
    void disableCascadeOpacity();

    // Another rectangle of the same texture (not rotated) as the picture.
    void setTextureRect(const Rect& rect);
    Texture2D* getTexture() const { return texture_; }
    // The picture's rectangle in its texture, in points, and whether it lies
    // turned there.
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }
    // The picture's size in points.
    const Size& getOriginalSize() const { return originalSize_; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9Enabled_; }
    // The centre's rectangle in the picture, from its top left; a zero
    // rectangle stands for the middle third both ways. Parts outside the
    // picture are cut off.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    float getInsetLeft() const { return centre().origin.x; }
    float getInsetTop() const { return centre().origin.y; }
    float getInsetRight() const;
    float getInsetBottom() const;

    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    void setContentSize(const Size& size) override;
    using Node::setContentSize;

    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

private:
    // The centre rectangle in use: the insets set, or the middle third.
    Rect centre() const;
    void setInsets(float left, float top, float right, float bottom);
    void rebuildQuads();
    Tex2F texCoordAt(float x, float yFromTop) const;
    void addQuad(const Rect& source, const Rect& target);
    Rect mirrored(const Rect& target, const Size& size) const;
    bool initWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);

    Texture2D* texture_ = nullptr;
    RefPtr<Sprite> sprite_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    State state_ = State::NORMAL;
    Rect rect_;
    bool rotated_ = false;
    Size originalSize_;
    Rect capInsets_;
    bool scale9Enabled_ = true;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<V3F_C4B_T2F_Quad> quads_;
    bool quadsDirty_ = true;
    QuadCommand command_;
};

} // namespace ui
} // namespace cocos2d
