#include "renderer/ScissorClip.h"

#include "app/Director.h"
#include "renderer/ClipGroup.h"
#include "renderer/GLStateCache.h"
#include "renderer/PixelBox.h"
#include "renderer/Renderer.h"

#include <vector>

namespace cocos2d {

namespace {

struct Scissor {
    bool enabled;
    PixelBox box;
};

// The scissor in force when a clip began, for each clip begun and not yet
// ended, innermost last.
std::vector<Scissor> outerScissors;

Scissor currentScissor() {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    return {glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE, {box[0], box[1], box[2], box[3]}};
}

PixelBox currentViewport() {
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, box);
    return {box[0], box[1], box[2], box[3]};
}

void setScissor(const Scissor& scissor) {
    if (scissor.enabled) {
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glScissor(scissor.box.x, scissor.box.y, scissor.box.width, scissor.box.height);
}

} // namespace

// The queued command keeps the rectangle of its own visit: a container drawn
// twice in a frame (in the scene and through a grid) clips each drawing to
// its own box.
void ScissorClip::begin(Renderer* renderer, float globalOrder, const Mat4& transform, const Size& size) {
    ClipGroup::open(renderer, globalOrder);
    before_.func = [transform, size]() { clip(transform, size); };
    ClipGroup::addStep(renderer, before_);
    ClipGroup::openSection(renderer);
}

// The projection and viewport are read as the command runs: a render
// texture's or a grid's pass sets its own.
void ScissorClip::clip(const Mat4& transform, const Size& size) {
    if (!GL::isContextAvailable()) return;
    const Mat4 clipTransform = Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) * transform;
    const PixelBox box = pixelBoxAround(clipTransform, size, currentViewport());
    const Scissor outer = currentScissor();
    outerScissors.push_back(outer);
    setScissor({true, outer.enabled ? overlapOf(box, outer.box) : box});
}

void ScissorClip::end(Renderer* renderer) {
    ClipGroup::close(renderer);
    after_.func = []() {
        if (!GL::isContextAvailable() || outerScissors.empty()) return;
        setScissor(outerScissors.back());
        outerScissors.pop_back();
    };
    ClipGroup::addStep(renderer, after_);
    ClipGroup::close(renderer);
}

} // namespace cocos2d
