#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace cocos2d {

// A texture's GPU side: pixels uploaded in one of the engine's pixel
// formats, its sampling parameters and whether its colours carry
// premultiplied alpha.
class Texture2D : public Ref {
public:
    enum class PixelFormat {
        AUTO = 0,
        BGRA8888,
        RGBA8888,
        RGB888,
        RGB565,
        A8,
        I8,
        AI88,
        RGBA4444,
        RGB5A1,
        NONE = -1,
    };

    // Minifying filter, magnifying filter, wrap in S, wrap in T.
    struct TexParams {
        GLuint minFilter;
        GLuint magFilter;
        GLuint wrapS;
        GLuint wrapT;
    };

    Texture2D() = default;
    ~Texture2D() override;

    // Uploads width x height pixels of the format (AUTO means RGBA8888);
    // false when the data is shorter than that, the format unknown or no
    // GL context is current.
    bool initWithData(const void* data, size_t dataLength, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    void releaseGLTexture();

    void setTexParameters(const TexParams& params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();

    GLuint getName() const { return name_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    const Size& getContentSize() const { return contentSize_; }
    PixelFormat getPixelFormat() const { return pixelFormat_; }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    void setPremultipliedAlpha(bool premultiplied) { premultipliedAlpha_ = premultiplied; }

private:
    GLuint name_ = 0;
    unsigned int generation_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    PixelFormat pixelFormat_ = PixelFormat::NONE;
    bool premultipliedAlpha_ = false;
};

} // namespace cocos2d
