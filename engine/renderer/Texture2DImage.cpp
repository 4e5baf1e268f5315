// Texture2D's image side: uploads of decoded images with pixel conversion,
// formats by name, mipmaps, the shader program and the description.
#include "renderer/Texture2D.h"

#include "app/Director.h"
#include "base/Log.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/GLStateCache.h"
#include "resources/Image.h"

#include <cstdio>
#include <vector>

namespace cocos2d {

// With this default, 32-bit RGBA images are uploaded as they are, without conversion.
Texture2D::PixelFormat Texture2D::defaultAlphaPixelFormat_ = Texture2D::PixelFormat::RGBA8888;

namespace {

using PixelFormat = Texture2D::PixelFormat;

struct FormatName {
    PixelFormat format;
    const char* name;
};

// AUTO and NONE have no entry, so getStringForFormat() returns null for a texture not yet
// uploaded.
const FormatName formatNames[] = {
    {PixelFormat::BGRA8888, "BGRA8888"}, {PixelFormat::RGBA8888, "RGBA8888"}, {PixelFormat::RGB888, "RGB888"},
    {PixelFormat::RGB565, "RGB565"},     {PixelFormat::A8, "A8"},             {PixelFormat::I8, "I8"},
    {PixelFormat::AI88, "AI88"},         {PixelFormat::RGBA4444, "RGBA4444"}, {PixelFormat::RGB5A1, "RGB5A1"},
};

// The common form between readPixel() and writePixel(), so that each format needs one reader or
// writer and not one per pair of formats.
struct Rgba8 {
    uint8_t r, g, b, a;
};

// Spreads a gray value over the three colours and takes a missing alpha as opaque. Formats without
// a case are read as four bytes in RGBA order.
Rgba8 readPixel(const uint8_t* p, PixelFormat format) {
    switch (format) {
    case PixelFormat::I8: return {p[0], p[0], p[0], 255};
    case PixelFormat::AI88: return {p[0], p[0], p[0], p[1]};
    case PixelFormat::RGB888: return {p[0], p[1], p[2], 255};
    default: return {p[0], p[1], p[2], p[3]};
    }
}

// Appends the value in the machine's own byte order, which is how GL reads the packed 16-bit pixel
// types.
void put16(std::vector<uint8_t>* out, unsigned value) {
    const uint16_t v = static_cast<uint16_t>(value);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&v);
    out->insert(out->end(), bytes, bytes + 2);
}

// Appends one pixel in the target format; a format without a case appends nothing. Narrower
// channels keep their high bits.
void writePixel(const Rgba8& c, PixelFormat format, std::vector<uint8_t>* out) {
    switch (format) {
    case PixelFormat::RGBA8888: out->insert(out->end(), {c.r, c.g, c.b, c.a}); break;
    case PixelFormat::BGRA8888: out->insert(out->end(), {c.b, c.g, c.r, c.a}); break;
    case PixelFormat::RGB888: out->insert(out->end(), {c.r, c.g, c.b}); break;
    case PixelFormat::A8: out->push_back(c.a); break;
    // The weights add up to 1000, so white stays 255; pure red gives 255 * 299 / 1000 = 76.
    case PixelFormat::I8: out->push_back(static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114) / 1000)); break;
    case PixelFormat::AI88: out->insert(out->end(), {static_cast<uint8_t>((c.r * 299 + c.g * 587 + c.b * 114) / 1000), c.a}); break;
    // Colour (255, 128, 0) becomes 31 << 11 | 32 << 5 | 0, which is 0xFC00.
    case PixelFormat::RGB565: put16(out, ((c.r >> 3) << 11) | ((c.g >> 2) << 5) | (c.b >> 3)); break;
    case PixelFormat::RGBA4444: put16(out, ((c.r >> 4) << 12) | ((c.g >> 4) << 8) | ((c.b >> 4) << 4) | (c.a >> 4)); break;
    // One bit of alpha is left: 128 and above is opaque, anything below is fully transparent.
    case PixelFormat::RGB5A1: put16(out, ((c.r >> 3) << 11) | ((c.g >> 3) << 6) | ((c.b >> 3) << 1) | (c.a >> 7)); break;
    default: break;
    }
}

// Walks the image as one run of pixels with no padding between rows, the same packing that
// initWithData() measures its input by.
std::vector<uint8_t> convertPixels(const Image& image, PixelFormat to) {
    const PixelFormat from = image.getRenderFormat();
    const size_t step = Texture2D::bitsPerPixel(from) / 8;
    const size_t count = static_cast<size_t>(image.getWidth()) * image.getHeight();
    std::vector<uint8_t> out;
    out.reserve(count * Texture2D::bitsPerPixel(to) / 8);
    for (size_t i = 0; i < count; ++i) writePixel(readPixel(image.getData() + i * step, from), to, &out);
    return out;
}

// A format asked for by name wins. With AUTO, the default alpha format applies to RGBA8888 images
// alone; others keep their own format.
PixelFormat uploadFormat(const Image& image, PixelFormat asked) {
    if (asked != PixelFormat::AUTO) return asked;
    if (image.getRenderFormat() == PixelFormat::RGBA8888) return Texture2D::getDefaultAlphaPixelFormat();
    return image.getRenderFormat();
}

} // namespace

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    // AUTO needs its own test because bitsPerPixel() counts it as RGBA8888. Stored as the default,
    // it would come back from uploadFormat() as a target that writePixel() writes nothing for.
    if (bitsPerPixel(format) == 0 || format == PixelFormat::AUTO) {
        log("Texture2D: default alpha format %d refused", static_cast<int>(format));
        return;
    }
    defaultAlphaPixelFormat_ = format;
}

bool Texture2D::initWithImage(Image* image) { return initWithImage(image, PixelFormat::AUTO); }

bool Texture2D::initWithImage(Image* image, PixelFormat format) {
    if (!image || !image->getData()) {
        log("Texture2D: no image to upload");
        return false;
    }
    const PixelFormat target = uploadFormat(*image, format);
    if (bitsPerPixel(target) == 0) {
        log("Texture2D: pixel format %d cannot be uploaded", static_cast<int>(format));
        return false;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    // An image 200 pixels wide at a scale factor of 2 has a content width of 100.
    const Size points(image->getWidth() / scale, image->getHeight() / scale);
    bool ok = false;
    if (target == image->getRenderFormat()) {
        ok = initWithData(image->getData(), static_cast<size_t>(image->getDataLen()), target, image->getWidth(),
                          image->getHeight(), points);
    } else {
        // The converted copy has to last just through the call, as glTexImage2D reads the pixels
        // before it returns.
        const std::vector<uint8_t> pixels = convertPixels(*image, target);
        ok = initWithData(pixels.data(), pixels.size(), target, image->getWidth(), image->getHeight(), points);
    }
    // These describe the new pixels, so they change only once the upload has succeeded; after a
    // failure the old texture keeps its own.
    if (ok) {
        premultipliedAlpha_ = image->hasPremultipliedAlpha();
        hasMipmaps_ = false;
        maxS_ = maxT_ = 1.0f;
    }
    return ok;
}

// Sized from the pixels in use, not from the content size: 128 pixels wide with maxS_ at 0.5 draws
// 64 units wide.
void Texture2D::drawAtPoint(const Vec2& point) {
    drawInRect(Rect(point, Size(pixelsWide_ * maxS_, pixelsHigh_ * maxT_)));
}

// Two triangles as a strip: bottom left, bottom right, top left, top right;
// texture rows run top first.
void Texture2D::drawInRect(const Rect& rect) {
    if (!name_ || !GL::isContextAvailable() || generation_ != GL::contextGeneration()) return;
    GLProgram* program = program_ ? program_ : GLProgramCache::getInstance()->getGLProgram(SHADER_POSITION_TEXTURE);
    if (!program) return;
    const GLfloat x1 = rect.getMinX(), y1 = rect.getMinY(), x2 = rect.getMaxX(), y2 = rect.getMaxY();
    // Eight floats of positions, then eight of texture coordinates in the same corner order. The
    // bottom corners take maxT_ and the top ones 0.
    const GLfloat corners[16] = {x1, y1, x2, y1, x1, y2, x2, y2, 0, maxT_, maxS_, maxT_, 0, 0, maxS_, 0};
    // Uniforms go to the program in use, so this comes before they are set.
    program->use();
    program->setUniformsForBuiltins();
    GL::bindTexture2D(name_);
    // Premultiplied colours already carry their alpha; multiplying by it again would darken soft
    // edges.
    if (premultipliedAlpha_) GL::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else GL::blendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GL::enableVertexAttribs(VERTEX_ATTRIB_FLAG_POSITION | VERTEX_ATTRIB_FLAG_TEX_COORD);
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    GL::bindVertexBuffer(buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    // With a buffer bound, the pointer is a byte offset into it: the coordinates start after 8
    // floats, at byte 32.
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0,
                          reinterpret_cast<const GLvoid*>(8 * sizeof(GLfloat)));
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    // Unbound through the GL layer first, because the plain glDeleteBuffers below does not go
    // through it.
    GL::bindVertexBuffer(0);
    glDeleteBuffers(1, &buffer);
}

// Leaves the filters alone. upload() sets GL_LINEAR, which samples level 0, so the smaller levels
// show once setTexParameters() is given a mipmap filter.
void Texture2D::generateMipmap() {
    if (!name_ || !GL::isContextAvailable() || generation_ != GL::contextGeneration()) return;
    GL::bindTexture2D(name_);
    glGenerateMipmap(GL_TEXTURE_2D);
    hasMipmaps_ = true;
}

void Texture2D::setGLProgram(GLProgram* program) {
    // Retained before the old one is released, so setting the program already held cannot destroy
    // it in between. Null just drops the reference, and drawInRect() then falls back to the plain
    // textured program.
    if (program) program->retain();
    if (program_) program_->release();
    program_ = program;
}

const char* Texture2D::getStringForFormat() const {
    for (const FormatName& entry : formatNames) {
        if (entry.format == pixelFormat_) return entry.name;
    }
    return nullptr;
}

std::string Texture2D::getDescription() const {
    char text[96];
    // snprintf cuts the text to the buffer and ends it with a zero, whatever the numbers' lengths.
    std::snprintf(text, sizeof text, "<Texture2D | Name = %u | Dimensions = %d x %d | Coordinates = (%.2f, %.2f)>",
                  name_, pixelsWide_, pixelsHigh_, maxS_, maxT_);
    return text;
}

} // namespace cocos2d
