/*
 * Snapshots the GL write masks and alpha test into a plain value and later sets them again. Both
 * calls act on the current GL context, so the same one must be current for each.
 */
#include "renderer/WritesAndAlphaTest.h"

namespace cocos2d {

WritesAndAlphaTest WritesAndAlphaTest::current() {
    WritesAndAlphaTest found;
    glGetBooleanv(GL_COLOR_WRITEMASK, found.colourMask_);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &found.depthMask_);
    found.alphaTest_ = glIsEnabled(GL_ALPHA_TEST);
    glGetIntegerv(GL_ALPHA_TEST_FUNC, &found.alphaFunc_);
    glGetFloatv(GL_ALPHA_TEST_REF, &found.alphaRef_);
    return found;
}

void WritesAndAlphaTest::restore() const {
    glColorMask(colourMask_[0], colourMask_[1], colourMask_[2], colourMask_[3]);
    glDepthMask(depthMask_);
    if (alphaTest_) {
        glEnable(GL_ALPHA_TEST);
    } else {
        glDisable(GL_ALPHA_TEST);
    }
    // Function and reference are state apart from the enable switch, so they are put back even
    // when the test is off.
    glAlphaFunc(static_cast<GLenum>(alphaFunc_), alphaRef_);
}

} // namespace cocos2d
