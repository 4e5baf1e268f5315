#include "app/GLView.h"

#include <algorithm>

namespace cocos2d {

namespace {
GLContextAttrs contextAttrs = {5, 6, 5, 0, 16, 0};
}

void GLView::setGLContextAttrs(GLContextAttrs& attrs) { contextAttrs = attrs; }

GLContextAttrs GLView::getGLContextAttrs() { return contextAttrs; }

void GLView::setFrameSize(float width, float height) {
    frameSize_ = Size(width, height);
    if (designResolutionSize_.equals(Size::ZERO)) designResolutionSize_ = frameSize_;
    updateDesignResolution();
}

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0.0f || height <= 0.0f) return;
    designResolutionSize_ = Size(width, height);
    policy_ = policy;
    updateDesignResolution();
}

void GLView::updateDesignResolution() {
    if (designResolutionSize_.width <= 0.0f || designResolutionSize_.height <= 0.0f) return;
    scaleX_ = frameSize_.width / designResolutionSize_.width;
    scaleY_ = frameSize_.height / designResolutionSize_.height;
    switch (policy_) {
    case ResolutionPolicy::NO_BORDER: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
    case ResolutionPolicy::SHOW_ALL: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
    case ResolutionPolicy::FIXED_HEIGHT:
        scaleX_ = scaleY_;
        designResolutionSize_.width = frameSize_.width / scaleX_;
        break;
    case ResolutionPolicy::FIXED_WIDTH:
        scaleY_ = scaleX_;
        designResolutionSize_.height = frameSize_.height / scaleY_;
        break;
    default: break;
    }
}

Size GLView::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NO_BORDER && scaleX_ > 0.0f) {
        return Size(frameSize_.width / scaleX_, frameSize_.height / scaleY_);
    }
    return designResolutionSize_;
}

Vec2 GLView::getVisibleOrigin() const {
    if (policy_ == ResolutionPolicy::NO_BORDER && scaleX_ > 0.0f) {
        return Vec2((designResolutionSize_.width - frameSize_.width / scaleX_) / 2.0f,
                    (designResolutionSize_.height - frameSize_.height / scaleY_) / 2.0f);
    }
    return Vec2::ZERO;
}

} // namespace cocos2d
