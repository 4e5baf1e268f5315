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
    const Mat4 projection = Director::getInstance()->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    const PixelBox box = boxOf(projection, transform, size, currentViewport());
    const Scissor outer = currentScissor();
    outerScissors.push_back(outer);
    setScissor({true, outer.enabled ? overlapOf(box, outer.box) : box});
}

PixelBox ScissorClip::boxOf(const Mat4& projection, const Mat4& transform, const Size& size, const PixelBox& viewport) {
    return pixelBoxAround(projection * transform, size, viewport);
}

// A pixel holds the points from its corner up to the next pixel's; a point
// that the projection puts behind the eye shows nowhere.
bool ScissorClip::holdsPointShown(const Mat4& projection, const Mat4& transform, const Size& size,
                                  const PixelBox& viewport, const Vec2& worldPoint) {
    const float in[4] = {worldPoint.x, worldPoint.y, 0.0f, 1.0f};
    float out[4];
    projection.transform4(in, out);
    if (!(out[3] > 0.0f)) return false;
    const double x = viewport.x + (static_cast<double>(out[0]) / out[3] + 1.0) * 0.5 * viewport.width;
    const double y = viewport.y + (static_cast<double>(out[1]) / out[3] + 1.0) * 0.5 * viewport.height;
    const PixelBox box = boxOf(projection, transform, size, viewport);
    return x >= box.x && y >= box.y && x < static_cast<double>(box.x) + box.width &&
           y < static_cast<double>(box.y) + box.height;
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
