/*
 * Maps design points to pixels of the frame and back. Each accepted change of frame size, zoom or
 * design resolution goes through updateDesignResolution(), which derives the two scales and the
 * viewport rectangle that the conversions below read. The zoom stays out of both: it is multiplied
 * in last on the way to GL pixels and divided out first on the way back. Methods that touch GL
 * return early while no context is available.
 */
#include "app/GLView.h"

#include "app/Director.h"
#include "app/ViewInput.h"
#include "math/SaturatedInt.h"
#include "renderer/GLStateCache.h"

#include <algorithm>
#include <cmath>

namespace cocos2d {

namespace {

// A window takes these when it is made, so setGLContextAttrs() has to run before that.
GLContextAttrs contextAttrs = {5, 6, 5, 0, 16, 0};

// The largest frame side a framebuffer is made for.
constexpr float maxFrameSide = 16384.0f;

bool usableSide(float side) { return std::isfinite(side) && side >= 1.0f && side <= maxFrameSide; }

// A place or a length in pixels as whole pixels, held at int's ends (a
// script may give any float).
GLint wholePixels(float pixels) { return saturatedInt(std::round(pixels)); }

} // namespace

GLView::GLView() : input_(new ViewInput(this)) {}

GLView::~GLView() = default;

void GLView::setGLContextAttrs(GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setFrameSize(float width, float height) {
    if (!usableSide(width) || !usableSide(height)) return;
    frameSize_ = Size(width, height);
    // The first frame size doubles as the design size while none is set; later resizes keep the
    // design size and change the scale.
    if (designResolutionSize_.equals(Size::ZERO)) designResolutionSize_ = frameSize_;
    updateDesignResolution();
}

void GLView::setFrameZoomFactor(float zoom) {
    // Written as a negation so that NaN is refused too. The zoomed frame must also stay within the
    // limit: a zoom of 3 is refused for a side of 6000, which would be 18000 pixels.
    if (!(zoom > 0.0f) || !usableSide(frameSize_.width * zoom) || !usableSide(frameSize_.height * zoom)) return;
    frameZoomFactor_ = zoom;
    updateDesignResolution();
}

bool GLView::setContentScaleFactor(float scaleFactor) {
    if (!(scaleFactor > 0.0f) || !std::isfinite(scaleFactor)) return false;
    contentScaleFactor_ = scaleFactor;
    return true;
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!usableSide(width) || !usableSide(height)) return;
    if (policy < ResolutionPolicy::EXACT_FIT || policy > ResolutionPolicy::UNKNOWN) return;
    designResolutionSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

// For a 1280x720 frame and a 960x640 design the plain scales are 1.333 and 1.125. NO_BORDER takes
// 1.333 for both, so the area is 853.3 high and starts at y -66.7; SHOW_ALL takes 1.125, so it is
// 1080 wide and starts at x 100. EXACT_FIT and UNKNOWN keep the two scales apart.
void GLView::updateDesignResolution() {
    if (designResolutionSize_.width <= 0.0f || designResolutionSize_.height <= 0.0f) return;
    scaleX_ = frameSize_.width / designResolutionSize_.width;
    scaleY_ = frameSize_.height / designResolutionSize_.height;
    switch (policy_) {
    case ResolutionPolicy::NO_BORDER: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
    case ResolutionPolicy::SHOW_ALL: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX_ = scaleY_;
        // The design size itself is rewritten, rounded up so that it covers the frame: 1280 /
        // 1.125 = 1137.8 becomes 1138.
        designResolutionSize_.width = std::ceil(frameSize_.width / scaleX_);
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        designResolutionSize_.height = std::ceil(frameSize_.height / scaleY_);
        break;
    default: break;
    }
    const float width = designResolutionSize_.width * scaleX_;
    const float height = designResolutionSize_.height * scaleY_;
    viewPortRect_ = Rect((frameSize_.width - width) / 2.0f, (frameSize_.height - height) / 2.0f, width, height);
    Director* director = Director::getInstance();
    // Setting the same projection again lets the director take up the new size; a view that is not
    // the director's leaves it alone.
    if (director->getOpenGLView() == this) director->setProjection(director->getProjection());
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER && scaleX_ > 0.0f) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designResolutionSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER && scaleX_ > 0.0f) {
        // NO_BORDER cuts off equal parts on both sides: a 960x640 design in a 1280x720 frame shows
        // 540 of its 640 points in height, from y 50.
        return Vec2((designResolutionSize_.width - frameSize_.width / scaleX_) / 2.0f,
                    (designResolutionSize_.height - frameSize_.height / scaleY_) / 2.0f);
    }
    return Vec2::ZERO;
}

Rect GLView::getVisibleRect() const {
    const Vec2 origin = getVisibleOrigin();
    const Size size = getVisibleSize();
    return Rect(origin.x, origin.y, size.width, size.height);
}

PixelBox GLView::pixelsOfPoints(float x, float y, float w, float h) const {
    const float zoom = frameZoomFactor_;
    return {wholePixels((x * scaleX_ + viewPortRect_.origin.x) * zoom),
            wholePixels((y * scaleY_ + viewPortRect_.origin.y) * zoom), wholePixels(w * scaleX_ * zoom),
            wholePixels(h * scaleY_ * zoom)};
}

void GLView::setViewPortInPoints(float x, float y, float w, float h) {
    if (!GL::isContextAvailable()) return;
    const PixelBox box = pixelsOfPoints(x, y, w, h);
    glViewport(box.x, box.y, box.width, box.height);
}

void GLView::setScissorInPoints(float x, float y, float w, float h) {
    if (!GL::isContextAvailable()) return;
    const PixelBox box = pixelsOfPoints(x, y, w, h);
    glScissor(box.x, box.y, box.width, box.height);
}

bool GLView::isScissorEnabled() const { return GL::isContextAvailable() && glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE; }

Rect GLView::getScissorRect() const {
    if (!GL::isContextAvailable() || scaleX_ <= 0.0f || scaleY_ <= 0.0f) return Rect::ZERO;
    GLint box[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const float zoom = frameZoomFactor_;
    // Undoes pixelsOfPoints() in reverse order. The box was rounded to whole pixels, so the result
    // can differ a little from what was set.
    return Rect((box[0] / zoom - viewPortRect_.origin.x) / scaleX_, (box[1] / zoom - viewPortRect_.origin.y) / scaleY_,
                box[2] / zoom / scaleX_, box[3] / zoom / scaleY_);
}

Vec2 GLView::frameToDesign(const Vec2& framePoint) const {
    if (scaleX_ <= 0.0f || scaleY_ <= 0.0f) return framePoint;
    const float zoom = frameZoomFactor_;
    return Vec2((framePoint.x / zoom - viewPortRect_.origin.x) / scaleX_,
                (framePoint.y / zoom - viewPortRect_.origin.y) / scaleY_);
}

} // namespace cocos2d
