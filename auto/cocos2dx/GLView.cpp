// "GLView": the view the director draws into, reached through the
// director's "getOpenGLView".
#include "auto/cocos2dx/CoreUnit.h"

#include "app/GLView.h"

namespace {

using cocos2d::GLView;
using namespace jsb;

// The context attributes have no script form: scripts read null.
cocos2d::GLContextAttrs* contextAttrsForScripts() {
    // The native getter still runs, but its result is dropped, so no pointer into the native
    // attributes leaves this function. The return type stays a pointer to the attributes so that
    // the null has a type when the "getGLContextAttrs" row hands it on.
    GLView::getGLContextAttrs();
    return nullptr;
}

} // namespace

// ... and no script value converts to them.
template <>
struct jsb::Argument<cocos2d::GLContextAttrs> {
    using Stored = cocos2d::GLContextAttrs;
    // Fails for whatever a script passes, null and undefined included, and leaves the stored value
    // untouched. A function that takes the attributes can therefore not be called from a script
    // with a converted argument. The specialisation has to stand above the tables: C++ rejects one
    // that follows the first use of the general template for the same type.
    static Converted convert(const CallContext&, JS::HandleValue, Stored&) { return Converted::Failed; }
    static Stored& pass(Stored& stored) { return stored; }
};

// Each row gives F the script's name, the identifier of the native entry point and, in
// parentheses, the template that does the call. The parentheses keep commas inside template
// arguments from splitting the row. Naming a member by its bare address works while it has one
// overload; a second would make the row ambiguous. Calls through a pointer to a virtual member
// still reach the override of the platform's own view.
#define JSB_GLVIEW_FUNCTIONS(F)                                                                                   \
    F("setFrameSize", js_cocos2dx_GLView_setFrameSize, (Method<&GLView::setFrameSize>))                           \
    F("getFrameSize", js_cocos2dx_GLView_getFrameSize, (Method<&GLView::getFrameSize>))                           \
    F("setFrameZoomFactor", js_cocos2dx_GLView_setFrameZoomFactor, (Method<&GLView::setFrameZoomFactor>))         \
    F("getFrameZoomFactor", js_cocos2dx_GLView_getFrameZoomFactor, (Method<&GLView::getFrameZoomFactor>))         \
    F("setDesignResolutionSize", js_cocos2dx_GLView_setDesignResolutionSize,                                      \
      (Method<&GLView::setDesignResolutionSize>))                                                                 \
    F("getDesignResolutionSize", js_cocos2dx_GLView_getDesignResolutionSize,                                      \
      (Method<&GLView::getDesignResolutionSize>))                                                                 \
    F("getResolutionPolicy", js_cocos2dx_GLView_getResolutionPolicy, (Method<&GLView::getResolutionPolicy>))      \
    F("setContentScaleFactor", js_cocos2dx_GLView_setContentScaleFactor, (Method<&GLView::setContentScaleFactor>)) \
    F("getContentScaleFactor", js_cocos2dx_GLView_getContentScaleFactor, (Method<&GLView::getContentScaleFactor>)) \
    F("getScaleX", js_cocos2dx_GLView_getScaleX, (Method<&GLView::getScaleX>))                                    \
    F("getScaleY", js_cocos2dx_GLView_getScaleY, (Method<&GLView::getScaleY>))                                    \
    F("getViewPortRect", js_cocos2dx_GLView_getViewPortRect, (Method<&GLView::getViewPortRect>))                  \
    F("setViewPortInPoints", js_cocos2dx_GLView_setViewPortInPoints, (Method<&GLView::setViewPortInPoints>))      \
    F("setScissorInPoints", js_cocos2dx_GLView_setScissorInPoints, (Method<&GLView::setScissorInPoints>))         \
    F("isScissorEnabled", js_cocos2dx_GLView_isScissorEnabled, (Method<&GLView::isScissorEnabled>))               \
    F("getScissorRect", js_cocos2dx_GLView_getScissorRect, (Method<&GLView::getScissorRect>))                     \
    F("getVisibleOrigin", js_cocos2dx_GLView_getVisibleOrigin, (Method<&GLView::getVisibleOrigin>))               \
    F("getVisibleSize", js_cocos2dx_GLView_getVisibleSize, (Method<&GLView::getVisibleSize>))                     \
    F("getVisibleRect", js_cocos2dx_GLView_getVisibleRect, (Method<&GLView::getVisibleRect>))                     \
    F("isOpenGLReady", js_cocos2dx_GLView_isOpenGLReady, (Method<&GLView::isOpenGLReady>))                        \
    F("isRetinaDisplay", js_cocos2dx_GLView_isRetinaDisplay, (Method<&GLView::isRetinaDisplay>))                  \
    F("getRetinaFactor", js_cocos2dx_GLView_getRetinaFactor, (Method<&GLView::getRetinaFactor>))                  \
    F("setIMEKeyboardState", js_cocos2dx_GLView_setIMEKeyboardState, (Method<&GLView::setIMEKeyboardState>))      \
    F("setCursorVisible", js_cocos2dx_GLView_setCursorVisible, (Method<&GLView::setCursorVisible>))               \
    F("getViewName", js_cocos2dx_GLView_getViewName, (Method<&GLView::getViewName>))                              \
    F("setViewName", js_cocos2dx_GLView_setViewName, (Method<&GLView::setViewName>))                              \
    F("pollEvents", js_cocos2dx_GLView_pollEvents, (Method<&GLView::pollEvents>))                                 \
    F("windowShouldClose", js_cocos2dx_GLView_windowShouldClose, (Method<&GLView::windowShouldClose>))

// Rows here use Static, as there is no object to take from the script. The getter goes through the
// helper above, while the setter names the native function directly and relies on the failing
// argument conversion to stop the call before it is made.
#define JSB_GLVIEW_STATICS(F)                                                                                     \
    F("getGLContextAttrs", js_cocos2dx_GLView_getGLContextAttrs, (Static<&contextAttrsForScripts>))               \
    F("setGLContextAttrs", js_cocos2dx_GLView_setGLContextAttrs, (Static<&GLView::setGLContextAttrs>))

// The view heads its own prototype chain, hence noParent. The refusing constructor fits a class
// with pure virtual members, of which no plain instance can exist; scripts get a view that the
// host has already made.
JSB_DEFINE_CLASS(js_cocos2dx, GLView, "GLView", GLView, "cocos2d::GLView", jsb::noParent, refusingConstructor,
                 JSB_GLVIEW_FUNCTIONS, JSB_GLVIEW_STATICS)
