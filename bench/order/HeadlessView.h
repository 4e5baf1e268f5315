#pragma once

#include "app/Director.h"
#include "app/GLViewImpl.h"

#include <cstdlib>

namespace orderbench {

// The headless view that textures need, made once for the rows that use
// them; false without a GL context.
inline bool viewReady() {
    static const bool ready = [] {
        setenv("ENGINE_HEADLESS", "1", 1);
        auto* view = cocos2d::GLViewImpl::createWithRect("bench_child_order", cocos2d::Rect(0, 0, 64, 64));
        cocos2d::Director::getInstance()->setOpenGLView(view);
        return view->hasGLContext();
    }();
    return ready;
}

// Ends the director when a row made the view.
inline void endView() {
    if (cocos2d::Director::getInstance()->getOpenGLView()) cocos2d::Director::destroyInstance();
}

} // namespace orderbench
