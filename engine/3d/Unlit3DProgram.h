#pragma once

#include "base/Types.h"
#include "math/Mat4.h"

#include <epoxy/gl.h>

namespace cocos2d {

class GLProgram;

// The unlit program of the 3D nodes: position (attribute 0), colour
// (attribute 1, white when the attribute is off) and texture coordinate
// (attribute 2); the fragment is texture x vertex colour x the given colour,
// or vertex colour x colour without a texture. Made once per context in the
// program cache.
class Unlit3DProgram {
public:
    // Uses the program with the matrix, colour and texture (0: none); false
    // without a GL context or when the program does not build.
    static bool use(const Mat4& modelViewProjection, const Color4F& colour, GLuint texture);

private:
    static GLProgram* program();
};

} // namespace cocos2d
