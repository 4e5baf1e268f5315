#pragma once

#include "base/FontDefinition.h"
#include "base/Ref.h"
#include "math/Geometry.h"

#include <epoxy/gl.h>

#include <cstddef>
#include <string>

namespace cocos2d {

class GLProgram;
class Image;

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

    // Bits per pixel of a format; 0 for a format that cannot be uploaded.
    static unsigned int bitsPerPixel(PixelFormat format);

    // Uploads width x height pixels of the format (AUTO means RGBA8888);
    // false when the data is shorter than that, the format unknown or no
    // GL context is current.
    bool initWithData(const void* data, size_t dataLength, PixelFormat format, int pixelsWide, int pixelsHigh,
                      const Size& contentSize);
    // Storage of width x height pixels of the format without content (to
    // draw into); false for an unknown format or without a GL context.
    bool initWithSize(PixelFormat format, int pixelsWide, int pixelsHigh, const Size& contentSize);
    void releaseGLTexture();

    // Uploads a decoded image in the format asked for (AUTO: the image's
    // own, or the default alpha format for 32-bit pictures), converting the
    // pixels on the way; the content size is the pixel size over the content
    // scale factor. False for a missing or empty image.
    bool initWithImage(Image* image);
    bool initWithImage(Image* image, PixelFormat format);
    // Draws text into the texture (premultiplied RGBA8888) as a label of the
    // font definition would show it; false for empty text or a font name
    // that resolves to nothing. A picture beyond the GL limit is clamped.
    bool initWithString(const std::string& text, const FontDefinition& definition);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize,
                        const Size& dimensions = Size::ZERO, TextHAlignment hAlignment = TextHAlignment::CENTER,
                        TextVAlignment vAlignment = TextVAlignment::TOP);
    // Draws the texture at once (outside the render queue) through its own
    // program or the plain textured one, with the director's current
    // matrices: its bottom left corner at the point, or stretched over the
    // rectangle.
    void drawAtPoint(const Vec2& point);
    void drawInRect(const Rect& rect);
    void generateMipmap();
    bool hasMipmaps() const { return hasMipmaps_; }

    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat() { return defaultAlphaPixelFormat_; }
    // The format's name ("RGBA8888" ...), or null for an unknown one.
    const char* getStringForFormat() const;
    unsigned int getBitsPerPixelForFormat() const { return bitsPerPixel(pixelFormat_); }
    unsigned int getBitsPerPixelForFormat(PixelFormat format) const { return bitsPerPixel(format); }
    Size getContentSizeInPixels() const { return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)); }
    float getMaxS() const { return maxS_; }
    float getMaxT() const { return maxT_; }
    void setMaxS(float maxS) { maxS_ = maxS; }
    void setMaxT(float maxT) { maxT_ = maxT; }
    GLProgram* getGLProgram() const { return program_; }
    void setGLProgram(GLProgram* program);
    std::string getDescription() const;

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
    bool upload(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh, const Size& contentSize);

    GLuint name_ = 0;
    unsigned int generation_ = 0;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    PixelFormat pixelFormat_ = PixelFormat::NONE;
    bool premultipliedAlpha_ = false;
    bool hasMipmaps_ = false;
    float maxS_ = 1.0f;
    float maxT_ = 1.0f;
    GLProgram* program_ = nullptr;

    static PixelFormat defaultAlphaPixelFormat_;
};

} // namespace cocos2d
