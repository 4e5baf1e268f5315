#pragma once

// How much client memory GL reads or writes for pixel rectangles and
// indices, so that the "gl" natives can hold a script's view against it
// before GL touches the view.

#include <epoxy/gl.h>

#include <cstdint>
#include <optional>

namespace jsb::gl {

// Bytes of one pixel of the format and type; 0 for a format or type that
// these natives do not know.
unsigned bytesPerPixel(GLenum format, GLenum type);

// Bytes that a width x height rectangle takes in client memory with each row
// starting at a multiple of `alignment` (the last row unpadded): 0 when the
// rectangle is empty or negative (GL refuses it before touching memory);
// nothing for an unknown format or type; the largest count when it does
// not fit 64 bits.
std::optional<uint64_t> imageByteCount(GLint width, GLint height, GLenum format, GLenum type, GLint alignment);

// Bytes of one index of drawElements; 0 for a type that GL refuses.
unsigned indexByteSize(GLenum type);

} // namespace jsb::gl
