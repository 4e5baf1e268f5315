#pragma once

#include "renderer/WritesAndAlphaTest.h"

#include <epoxy/gl.h>

namespace cocos2d {

// The clipping of a render set aside while a pass draws into a buffer of
// its own (a render texture's, a grid's): suspend() turns the scissor,
// stencil and alpha tests off and lets the colour, depth and stencil buffers
// be written, so the pass is cleared and drawn whole, whatever clipping node
// or clipping stage (a stencil being drawn) the render around it is in;
// resume() puts back what suspend() found, with the viewport (which the pass
// sets to its buffer's after suspend()) and the alpha test's function and
// reference (which a clipping node inside the pass sets). Each pass keeps its
// own, so passes nest.
class SuspendedClipping {
public:
    void suspend();
    void resume() const;

private:
    GLboolean scissorTest_ = GL_FALSE;
    GLint scissorBox_[4] = {0, 0, 0, 0};
    GLboolean stencilTest_ = GL_FALSE;
    GLint stencilWriteMask_ = 0;
    WritesAndAlphaTest writes_;
    GLint viewport_[4] = {0, 0, 0, 0};
};

} // namespace cocos2d
