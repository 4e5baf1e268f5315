#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

#include <string>

namespace cocos2d {

class Texture2D;

// A rectangle of a texture that a sprite shows: where it lies in the
// texture, whether the packer turned it a quarter clockwise, how far its
// trimmed centre sits from the untrimmed picture's centre and that picture's
// size. Points and pixels are kept both, through the content scale factor.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* create(const std::string& filename, const Rect& rect, bool rotated, const Vec2& offset,
                               const Size& originalSize);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    SpriteFrame() = default;
    ~SpriteFrame() override;

    // A rectangle in points, not rotated, untrimmed.
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    bool initWithTextureFilename(const std::string& filename, const Rect& rect);
    // The pixel forms: rect, offset and original size in pixels.
    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                         const Size& originalSizeInPixels);
    bool initWithTextureFilename(const std::string& filename, const Rect& rectInPixels, bool rotated,
                                 const Vec2& offsetInPixels, const Size& originalSizeInPixels);

    // The texture, loaded through the director's texture cache from the
    // file name when the frame was made from one; null when it fails.
    Texture2D* getTexture();
    // The texture as it stands, never loading one.
    Texture2D* getLoadedTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    const std::string& getTextureFilename() const { return textureFilename_; }

    const Rect& getRect() const { return rect_; }
    void setRect(const Rect& rect);
    const Rect& getRectInPixels() const { return rectInPixels_; }
    void setRectInPixels(const Rect& rect);
    bool isRotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset);
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    void setOffsetInPixels(const Vec2& offset);
    const Size& getOriginalSize() const { return originalSize_; }
    void setOriginalSize(const Size& size);
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }
    void setOriginalSizeInPixels(const Size& size);

    SpriteFrame* clone() const;

private:
    void setPixelGeometry(const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* texture_ = nullptr;
    std::string textureFilename_;
    Rect rect_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offset_;
    Vec2 offsetInPixels_;
    Size originalSize_;
    Size originalSizeInPixels_;
};

} // namespace cocos2d
