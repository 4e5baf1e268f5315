/*
 * Works out how many bytes of client memory a GL pixel rectangle or an index takes, from enums and
 * sizes alone, without calling GL. A pixel's size comes from lookups by format and by type, and
 * the rectangle count builds on it by padding rows to the alignment. Zero marks an enum the
 * lookups do not know; imageByteCount turns it into an empty optional, which keeps it apart from
 * the zero of an empty rectangle.
 */
#include "opengl/PixelSizes.h"

namespace jsb::gl {

namespace {

unsigned componentsOfFormat(GLenum format) {
    switch (format) {
    case GL_ALPHA:
    case GL_LUMINANCE:
    case GL_RED:
    case GL_GREEN:
    case GL_BLUE:
    case GL_RED_INTEGER:
    case GL_DEPTH_COMPONENT:
    case GL_STENCIL_INDEX: return 1;
    case GL_LUMINANCE_ALPHA:
    case GL_RG:
    case GL_RG_INTEGER:
    case GL_DEPTH_STENCIL: return 2;
    case GL_RGB:
    case GL_BGR:
    case GL_RGB_INTEGER:
    case GL_BGR_INTEGER: return 3;
    case GL_RGBA:
    case GL_BGRA:
    case GL_RGBA_INTEGER:
    case GL_BGRA_INTEGER: return 4;
    default: return 0;
    }
}

// Bytes of one component, or 0 for a packed type.
unsigned componentBytes(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE:
    case GL_BYTE: return 1;
    case GL_UNSIGNED_SHORT:
    case GL_SHORT:
    case GL_HALF_FLOAT:
    case GL_HALF_FLOAT_OES: return 2;
    case GL_UNSIGNED_INT:
    case GL_INT:
    case GL_FLOAT: return 4;
    default: return 0;
    }
}

// Bytes of a whole pixel of a packed type, or 0.
unsigned packedPixelBytes(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE_3_3_2:
    case GL_UNSIGNED_BYTE_2_3_3_REV: return 1;
    case GL_UNSIGNED_SHORT_5_6_5:
    case GL_UNSIGNED_SHORT_5_6_5_REV:
    case GL_UNSIGNED_SHORT_4_4_4_4:
    case GL_UNSIGNED_SHORT_4_4_4_4_REV:
    case GL_UNSIGNED_SHORT_5_5_5_1:
    case GL_UNSIGNED_SHORT_1_5_5_5_REV: return 2;
    case GL_UNSIGNED_INT_8_8_8_8:
    case GL_UNSIGNED_INT_8_8_8_8_REV:
    case GL_UNSIGNED_INT_10_10_10_2:
    case GL_UNSIGNED_INT_2_10_10_10_REV:
    case GL_UNSIGNED_INT_24_8:
    case GL_UNSIGNED_INT_10F_11F_11F_REV:
    case GL_UNSIGNED_INT_5_9_9_9_REV: return 4;
    case GL_FLOAT_32_UNSIGNED_INT_24_8_REV: return 8;
    default: return 0;
    }
}

} // namespace

unsigned bytesPerPixel(GLenum format, GLenum type) {
    const unsigned components = componentsOfFormat(format);
    if (components == 0) return 0;
    // A packed type holds the whole pixel, so the component count no longer matters: GL_RGB with
    // GL_UNSIGNED_SHORT_5_6_5 gives 2.
    if (const unsigned packed = packedPixelBytes(type)) return packed;
    return components * componentBytes(type);
}

std::optional<uint64_t> imageByteCount(GLint width, GLint height, GLenum format, GLenum type, GLint alignment) {
    const unsigned pixelBytes = bytesPerPixel(format, type);
    if (pixelBytes == 0) return std::nullopt;
    // Tested after the format, so an empty rectangle of an unknown format still gives nothing
    // rather than 0.
    if (width <= 0 || height <= 0) return 0;
    // An alignment of zero or less counts as 1, which also keeps the division below from dividing
    // by zero.
    const uint64_t step = alignment > 0 ? static_cast<uint64_t>(alignment) : 1;
    // A row is at most 2^31 * 8 bytes; the whole may pass 2^64, which no
    // view holds: such a count reads as the largest.
    const uint64_t row = static_cast<uint64_t>(width) * pixelBytes;
    // Rounds up to a multiple of step: 3 pixels of GL_RGB bytes make a row of 9, and alignment 4
    // gives (9 + 3) / 4 * 4 = 12. With height 2 the total is then 12 + 9 = 21.
    const uint64_t stride = (row + step - 1) / step * step;
    uint64_t total = 0;
    if (__builtin_mul_overflow(stride, static_cast<uint64_t>(height - 1), &total) ||
        __builtin_add_overflow(total, row, &total))
        return UINT64_MAX;
    return total;
}

unsigned indexByteSize(GLenum type) {
    switch (type) {
    case GL_UNSIGNED_BYTE: return 1;
    case GL_UNSIGNED_SHORT: return 2;
    case GL_UNSIGNED_INT: return 4;
    default: return 0;
    }
}

} // namespace jsb::gl
