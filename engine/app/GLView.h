#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"

#include <string>

namespace cocos2d {

// Bit depths of the OpenGL context, in this order.
struct GLContextAttrs {
    int redBits;
    int greenBits;
    int blueBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
};

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH, UNKNOWN };

// The surface the director draws on: its frame size and the design
// resolution that scripts lay their scenes out in.
class GLView : public Ref {
public:
    static void setGLContextAttrs(GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual bool windowShouldClose() = 0;
    virtual void pollEvents() = 0;

    const std::string& getViewName() const { return viewName_; }
    void setViewName(const std::string& name) { viewName_ = name; }
    const Size& getFrameSize() const { return frameSize_; }
    virtual void setFrameSize(float width, float height);
    float getFrameZoomFactor() const { return frameZoomFactor_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designResolutionSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

protected:
    GLView() = default;
    void setFrameZoomFactor(float zoom) { frameZoomFactor_ = zoom; }

private:
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_;
    Size designResolutionSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float frameZoomFactor_ = 1.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
};

} // namespace cocos2d
