#include "renderer/ScissorClip.h"

#include "app/Director.h"
#include "app/GLView.h"
#include "renderer/ClipGroup.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <epoxy/gl.h>
#include <vector>

namespace cocos2d {

namespace {

// The scissor in force when a clip began, for each clip begun and not yet
// ended, innermost last.
struct OuterScissor {
    bool enabled;
    Rect box;
};
std::vector<OuterScissor> outerScissors;

Rect overlapOf(const Rect& a, const Rect& b) {
    const float left = std::max(a.getMinX(), b.getMinX());
    const float bottom = std::max(a.getMinY(), b.getMinY());
    const float right = std::min(a.getMaxX(), b.getMaxX());
    const float top = std::min(a.getMaxY(), b.getMaxY());
    return Rect(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

} // namespace

Rect transformedRect(const Mat4& transform, const Size& size) {
    const Vec3 corners[] = {transform.transformPoint(Vec3(0, 0, 0)),
                            transform.transformPoint(Vec3(size.width, 0, 0)),
                            transform.transformPoint(Vec3(0, size.height, 0)),
                            transform.transformPoint(Vec3(size.width, size.height, 0))};
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (const Vec3& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return Rect(left, bottom, right - left, top - bottom);
}

void ScissorClip::begin(Renderer* renderer, float globalOrder, const Mat4& transform, const Size& size) {
    const Rect box = transformedRect(transform, size);
    ClipGroup::open(renderer, globalOrder);
    before_.func = [box]() {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (!view) return;
        const OuterScissor outer{view->isScissorEnabled(), view->getScissorRect()};
        outerScissors.push_back(outer);
        const Rect clip = outer.enabled ? overlapOf(box, outer.box) : box;
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(clip.origin.x, clip.origin.y, clip.size.width, clip.size.height);
    };
    ClipGroup::addStep(renderer, before_);
    ClipGroup::openSection(renderer);
}

void ScissorClip::end(Renderer* renderer) {
    ClipGroup::close(renderer);
    after_.func = []() {
        GLView* view = Director::getInstance()->getOpenGLView();
        if (!view || outerScissors.empty()) return;
        const OuterScissor outer = outerScissors.back();
        outerScissors.pop_back();
        if (outer.enabled) {
            view->setScissorInPoints(outer.box.origin.x, outer.box.origin.y, outer.box.size.width,
                                     outer.box.size.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
    };
    ClipGroup::addStep(renderer, after_);
    ClipGroup::close(renderer);
}

} // namespace cocos2d
