#pragma once

#include "base/Ref.h"
#include "math/Geometry.h"
#include "renderer/PixelBox.h"

#include <memory>
#include <string>

namespace cocos2d {

class ViewInput;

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

// The surface the director draws on: its frame size, the design resolution
// that scripts lay their scenes out in with the policy that maps it into the
// frame (the viewport), the scissor box and the window's input state.
class GLView : public Ref {
public:
    static void setGLContextAttrs(GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual bool windowShouldClose() = 0;
    virtual void pollEvents() = 0;
    // The GL framebuffer that frames are drawn into: 0, the window's, unless
    // the view draws into a framebuffer object of its own.
    virtual unsigned int getFrameFramebuffer() const { return 0; }
    virtual void setIMEKeyboardState(bool open) { imeOpen_ = open; }
    virtual void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool isIMEKeyboardOpen() const { return imeOpen_; }
    bool isCursorVisible() const { return cursorVisible_; }

    const std::string& getViewName() const { return viewName_; }
    // The name is the window's title.
    virtual void setViewName(const std::string& name) { viewName_ = name; }
    const Size& getFrameSize() const { return frameSize_; }
    // Sizes below one pixel or beyond the GL limit are refused.
    virtual void setFrameSize(float width, float height);
    float getFrameZoomFactor() const { return frameZoomFactor_; }
    virtual void setFrameZoomFactor(float zoom);
    virtual bool isRetinaDisplay() const { return false; }
    virtual int getRetinaFactor() const { return 1; }
    virtual bool setContentScaleFactor(float scaleFactor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designResolutionSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    Rect getVisibleRect() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // The design area's place in the frame, in frame pixels.
    const Rect& getViewPortRect() const { return viewPortRect_; }
    // Viewport and scissor given in design points.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    // The frame pixels that setViewPortInPoints and setScissorInPoints take
    // a rectangle of design points to.
    PixelBox pixelsOfPoints(float x, float y, float w, float h) const;
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled() const;
    virtual Rect getScissorRect() const;

    // A point of the frame (origin top left, frame pixels) in design points
    // with the origin top left, as the director's convertToGL takes it.
    Vec2 frameToDesign(const Vec2& framePoint) const;
    // Where the window's (or a test's) touches, mouse and keys go in.
    ViewInput& getInput() { return *input_; }

protected:
    GLView();
    ~GLView() override;

private:
    void updateDesignResolution();

    std::string viewName_;
    Size frameSize_;
    Size designResolutionSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    Rect viewPortRect_;
    float frameZoomFactor_ = 1.0f;
    float contentScaleFactor_ = 1.0f;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    bool imeOpen_ = false;
    bool cursorVisible_ = true;
    std::unique_ptr<ViewInput> input_;
};

} // namespace cocos2d
