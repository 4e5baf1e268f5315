#pragma once

#include "app/GLView.h"

// A view with no surface, for tests that play window input into the
// engine: only its input is used.
class InputOnlyView : public cocos2d::GLView {
public:
    void end() override {}
    bool isOpenGLReady() override { return false; }
    void swapBuffers() override {}
    bool windowShouldClose() override { return false; }
    void pollEvents() override {}
};
