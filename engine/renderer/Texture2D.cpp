/*
 * Creates and frees the GL texture behind a Texture2D and sets how it is sampled. Both init
 * methods check their arguments against one format table and hand over to upload(), which replaces
 * the old texture, stores the pixels and records size and format. The name is kept with the
 * context generation it was made in, and later GL calls on it go ahead only while that generation
 * is current.
 */
#include "renderer/Texture2D.h"

#include "base/Log.h"
#include "renderer/GLNames.h"
#include "renderer/GLStateCache.h"

namespace cocos2d {

namespace {

// What glTexImage2D needs for one pixel format: internalFormat is how GL stores it, layout and
// type describe the bytes handed in, and bits is the size of a pixel in those bytes.
struct FormatInfo {
    Texture2D::PixelFormat format;
    unsigned int bits;
    GLenum internalFormat;
    GLenum layout;
    GLenum type;
};

// Luminance formats are kept as red (and red-green) textures whose sampling
// swizzle gives what the luminance formats gave.
const FormatInfo formats[] = {
    {Texture2D::PixelFormat::BGRA8888, 32, GL_RGBA, GL_BGRA, GL_UNSIGNED_BYTE},
    {Texture2D::PixelFormat::RGBA8888, 32, GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE},
    {Texture2D::PixelFormat::RGB888, 24, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE},
    {Texture2D::PixelFormat::RGB565, 16, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {Texture2D::PixelFormat::A8, 8, GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {Texture2D::PixelFormat::I8, 8, GL_R8, GL_RED, GL_UNSIGNED_BYTE},
    {Texture2D::PixelFormat::AI88, 16, GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
    {Texture2D::PixelFormat::RGBA4444, 16, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
    {Texture2D::PixelFormat::RGB5A1, 16, GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
};

// AUTO is resolved here, and upload() records the entry's format, so a texture made from AUTO
// reports RGBA8888.
const FormatInfo* formatInfo(Texture2D::PixelFormat format) {
    if (format == Texture2D::PixelFormat::AUTO) format = Texture2D::PixelFormat::RGBA8888;
    for (const FormatInfo& info : formats) {
        if (info.format == format) return &info;
    }
    // NONE ends up here, which is how callers learn that a format cannot be uploaded.
    return nullptr;
}

// Acts on the texture bound at the moment, so upload() binds first. An AI88 pixel stored as red
// 200, green 90 is sampled as (200, 200, 200, 90); an A8 pixel of 90 as (0, 0, 0, 90).
void setSwizzle(Texture2D::PixelFormat format) {
    GLint swizzle[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
    if (format == Texture2D::PixelFormat::A8) {
        swizzle[0] = swizzle[1] = swizzle[2] = GL_ZERO;
        swizzle[3] = GL_RED;
    } else if (format == Texture2D::PixelFormat::I8) {
        swizzle[1] = swizzle[2] = GL_RED;
        swizzle[3] = GL_ONE;
    } else if (format == Texture2D::PixelFormat::AI88) {
        swizzle[1] = swizzle[2] = GL_RED;
        swizzle[3] = GL_GREEN;
    }
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

} // namespace

Texture2D::~Texture2D() {
    releaseGLTexture();
    // Gives back the reference held on the program.
    setGLProgram(nullptr);
}

unsigned int Texture2D::bitsPerPixel(PixelFormat format) {
    const FormatInfo* info = formatInfo(format);
    return info ? info->bits : 0;
}

bool Texture2D::initWithData(const void* data, size_t dataLength, PixelFormat format, int pixelsWide,
                             int pixelsHigh, const Size& contentSize) {
    const FormatInfo* info = formatInfo(format);
    if (!info || pixelsWide <= 0 || pixelsHigh <= 0 || !data) {
        log("Texture2D: no texture of %dx%d pixels in format %d", pixelsWide, pixelsHigh, static_cast<int>(format));
        return false;
    }
    // Widened to size_t before multiplying, so large sizes do not overflow int. 3x2 pixels of
    // RGB565 need 3 * 2 * 16 / 8 = 12 bytes.
    const size_t needed = static_cast<size_t>(pixelsWide) * static_cast<size_t>(pixelsHigh) * info->bits / 8;
    if (dataLength < needed) {
        log("Texture2D: %zu bytes given where %dx%d pixels need %zu", dataLength, pixelsWide, pixelsHigh, needed);
        return false;
    }
    return upload(data, format, pixelsWide, pixelsHigh, contentSize);
}

bool Texture2D::initWithSize(PixelFormat format, int pixelsWide, int pixelsHigh, const Size& contentSize) {
    if (!formatInfo(format) || pixelsWide <= 0 || pixelsHigh <= 0) return false;
    return upload(nullptr, format, pixelsWide, pixelsHigh, contentSize);
}

bool Texture2D::upload(const void* data, PixelFormat format, int pixelsWide, int pixelsHigh, const Size& contentSize) {
    const FormatInfo* info = formatInfo(format);
    if (!GL::isContextAvailable()) return false;
    // Past the last check that can fail, so a refused init leaves the previous texture as it was.
    releaseGLTexture();
    name_ = GL::makeName(GL::NameKind::TEXTURE);
    generation_ = GL::contextGeneration();
    GL::bindTexture2D(name_);
    // Rows come tightly packed, while GL by default expects each to start on a multiple of 4
    // bytes. Three RGB888 pixels make 9 bytes, so alignment 1 is needed; four make 12, and 4 will
    // do.
    glPixelStorei(GL_UNPACK_ALIGNMENT, (pixelsWide * info->bits / 8) % 4 == 0 ? 4 : 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info->internalFormat), pixelsWide, pixelsHigh, 0,
                 info->layout, info->type, data);
    setSwizzle(info->format);
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    contentSize_ = contentSize;
    pixelFormat_ = info->format;
    // Needed for more than looks: GL's initial minifying filter reads mipmaps, and a texture with
    // level 0 alone would be incomplete under it. It comes after name_ and generation_ are set,
    // since setTexParameters() checks both.
    setAntiAliasTexParameters();
    return true;
}

void Texture2D::releaseGLTexture() {
    // A name from an earlier context may stand for another texture in the current one, so it is
    // forgotten without being deleted.
    if (name_ && GL::isContextAvailable() && generation_ == GL::contextGeneration()) GL::deleteTexture(name_);
    name_ = 0;
}

void Texture2D::setTexParameters(const TexParams& params) {
    if (!name_ || !GL::isContextAvailable() || generation_ != GL::contextGeneration()) return;
    GL::bindTexture2D(name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params.wrapT));
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters({GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

void Texture2D::setAliasTexParameters() {
    setTexParameters({GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE});
}

} // namespace cocos2d
