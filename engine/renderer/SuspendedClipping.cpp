/*
 * Queries the live GL state into members, opens everything up for the pass, and later writes the
 * members back. resume() relies on an earlier suspend() on the same object.
 */
#include "renderer/SuspendedClipping.h"

namespace cocos2d {

namespace {

void setEnabled(GLenum capability, GLboolean enabled) {
    if (enabled) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
}

} // namespace

void SuspendedClipping::suspend() {
    scissorTest_ = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, scissorBox_);
    stencilTest_ = glIsEnabled(GL_STENCIL_TEST);
    glGetIntegerv(GL_STENCIL_WRITEMASK, &stencilWriteMask_);
    // Read before the masks below change, or resume() would bring back the opened masks.
    writes_ = WritesAndAlphaTest::current();
    glGetIntegerv(GL_VIEWPORT, viewport_);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    // glClear obeys the write masks, so closed bits would keep old contents.
    glStencilMask(~0u);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glDisable(GL_ALPHA_TEST);
}

void SuspendedClipping::resume() const {
    setEnabled(GL_SCISSOR_TEST, scissorTest_);
    glScissor(scissorBox_[0], scissorBox_[1], scissorBox_[2], scissorBox_[3]);
    setEnabled(GL_STENCIL_TEST, stencilTest_);
    glStencilMask(static_cast<GLuint>(stencilWriteMask_));
    writes_.restore();
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

} // namespace cocos2d
