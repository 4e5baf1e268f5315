#pragma once

#include <epoxy/gl.h>

namespace cocos2d {

// Which buffers a drawing writes (colours, depth) and the alpha test it
// passes (on or off, with its function and reference), as found when
// read, to be put back once a stage that changes them is over.
class WritesAndAlphaTest {
public:
    static WritesAndAlphaTest current();
    void restore() const;

private:
    GLboolean colourMask_[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask_ = GL_TRUE;
    GLboolean alphaTest_ = GL_FALSE;
    GLint alphaFunc_ = GL_ALWAYS;
    GLfloat alphaRef_ = 0.0f;
};

} // namespace cocos2d
